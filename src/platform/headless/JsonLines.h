#pragma once

#include <ostream>

#include <nlohmann/json.hpp>

namespace headless {

// Writes one JSON object per line and flushes after each, so that a reader on
// the other end of a pipe sees every line as soon as it is complete.
class JsonLines {
public:
    explicit JsonLines(std::ostream& out) : out_(out) {}

    // Writes the object as one line; bytes that are not UTF-8 are replaced, never thrown on.
    void write(const nlohmann::json& line);

private:
    std::ostream& out_;
};

}  // namespace headless
