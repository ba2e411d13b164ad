#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2e {

// The real game (`$TEPORA_BIN --headless`) as a child process: writes driver
// commands to its standard input and reads its JSON lines. Every wait is
// bounded; a game that does not answer fails the test instead of hanging it.
class DriverProcess {
public:
    // Starts the game on dataDir with seed, plus any extra command-line arguments.
    // unprivileged: when the tests run as root, the game runs as user nobody, so
    // that file permissions hold for it (from a copy beside dataDir, which nobody can reach).
    DriverProcess(const std::filesystem::path& dataDir, std::uint64_t seed, std::vector<std::string> extraArgs = {},
                  bool unprivileged = false);
    // Closes the input and waits for the game to end (killing it if it does not).
    ~DriverProcess();
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    // Sends one command and returns its reply; the lines before it go to transcript().
    nlohmann::json send(const std::string& command);
    // Reads lines until one has the key; returns it (null after the time-out or the end of output).
    nlohmann::json waitFor(const std::string& key);
    // Closes the input (end of input = quit), reads the rest and returns the exit code.
    int finish();
    // Sends a signal to the game (SIGTERM, SIGINT).
    void signal(int sig);

    // Every line read so far, in order.
    const std::vector<nlohmann::json>& transcript() const { return lines_; }
    // Every raw output line so far.
    const std::vector<std::string>& rawLines() const { return raw_; }
    // Messages of the log lines read so far.
    std::vector<std::string> logMessages() const;
    // The standard error text of the game (diagnostics), read after finish().
    std::string errors() const;

    // Shortcuts for the driver's replies.
    nlohmann::json state();                               // the "game" object
    nlohmann::json tree();                                // the "objects" list
    nlohmann::json object(const std::string& path);       // one object of tree() by path or name
    nlohmann::json store();                               // the "store" object

private:
    // Reads one line within the time-out; false at the end of output or the time-out.
    bool readLine(std::string& line);
    // Once, while the game runs but does not answer: what it is doing (see StuckProcess.h); else "".
    std::string stuckReport();
    // Copies the game (and a sanitizer's suppression file named in env) into staged_ for user nobody.
    void stageForNobody(std::string& game, std::vector<std::string>& env);

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string buffer_;
    std::filesystem::path errFile_;
    std::filesystem::path staged_;  // the copies for user nobody, removed with this object
    std::vector<nlohmann::json> lines_;
    std::vector<std::string> raw_;
    int exitCode_ = -1;
    bool stuckReported_ = false;
};

}  // namespace e2e
