// One line of driver input: the parser must answer with a command or an error text,
// never crash, and only ever hand on values the driver can run.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/headless/DriverCommands.h"
#include "platform/headless/HeadlessDriver.h"

namespace {

void checkCommand(const headless::DriverCommand& c) {
    using headless::CommandKind;
    if (c.kind == CommandKind::Frames)
        fuzzCheck(c.count >= 0 && c.count <= headless::kMaxFramesPerCommand, "frame count out of range");
    if (c.kind == CommandKind::Fps) fuzzCheck(c.count >= 1 && c.count <= 1000, "frame rate out of range");
    if (c.kind == CommandKind::Step)
        fuzzCheck(std::isfinite(c.seconds) && c.seconds >= 0, "step seconds not finite or negative");
    if (c.kind == CommandKind::Click || c.kind == CommandKind::Screenshot)
        fuzzCheck(!c.name.empty(), "empty object or file name");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view line(reinterpret_cast<const char*>(data), size);
    auto parsed = headless::parseCommand(line);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        fuzzCheck(!error->empty(), "empty error text");
        // The error goes out as a JSON reply: whatever bytes it quotes, that must not throw.
        (void)headless::errorReply(*error).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } else {
        checkCommand(std::get<headless::DriverCommand>(parsed));
    }
    return 0;
}
