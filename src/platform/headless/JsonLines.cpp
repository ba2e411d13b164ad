/*
 * Dumps each object without indentation, so line breaks within strings stay escaped.
 */
#include "platform/headless/JsonLines.h"

namespace headless {

void JsonLines::write(const nlohmann::json& line) {
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
}

}  // namespace headless
