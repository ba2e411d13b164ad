#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace app {

// Holds the log lines written before the game's outputs exist (a damaged
// store found while the engine opens it, --set warnings), and writes them
// again once the outputs are attached, so that no start-up line is lost.
class EarlyLog {
public:
    EarlyLog();
    // Writes what is still held to standard error.
    ~EarlyLog();
    EarlyLog(const EarlyLog&) = delete;
    EarlyLog& operator=(const EarlyLog&) = delete;

    // Stops holding and writes every held line to the sinks attached now.
    void passOn();

private:
    int sink_ = 0;
    std::vector<std::pair<engine::LogLevel, std::string>> lines_;
};

}  // namespace app
