#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Math.h"
#include "engine/image/ImageData.h"
#include "engine/time/Clock.h"
#include "platform/headless/DriverCommands.h"
#include "platform/headless/JsonLines.h"

namespace engine {
class Engine;
}

namespace headless {

// Runs the game on a virtual clock, one command per input line, and writes
// JSON lines: the game's log lines, the replies, and lines that other
// headless services emit (host calls). Same seed and same commands give the
// same output, line for line.
class HeadlessDriver {
public:
    // The level controller's state for `state`; null when there is none.
    using StateReport = std::function<nlohmann::json()>;
    // Renders the current frame offscreen at a size.
    using Renderer = std::function<engine::ImageData(engine::Engine&, int width, int height)>;

    // Takes over the engine's log (as JSON lines on out) while it lives.
    HeadlessDriver(engine::Engine& engine, std::ostream& out, int fps = 60);
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    void setStateReport(StateReport report) { stateReport_ = std::move(report); }
    void setRenderer(Renderer renderer) { renderer_ = std::move(renderer); }

    // Runs commands from in until quit, the end of input, the game quitting or a
    // stop signal (see StopSignals.h: quit steps, {"event":"quit"}, exit 0); returns the exit code.
    int run(std::istream& in);
    // Handles one command line; false once the driver has ended.
    bool handleLine(const std::string& line);
    // Ends as at the end of input: quit steps, store written.
    void finish();
    bool ended() const { return ended_; }
    int exitCode() const { return exitCode_; }

    // Writes one line of output (flushed); for services that report what they do.
    void emitLine(const nlohmann::json& line);

private:
    nlohmann::json execute(const DriverCommand& cmd);
    // Runs n frames, fewer when the game quits on the way.
    void runFrames(std::int64_t n);
    nlohmann::json framesReply() const;
    nlohmann::json click(const std::string& name);
    nlohmann::json input(const std::string& name, const std::string& text);
    nlohmann::json state();
    nlohmann::json screenshot(const std::string& file);
    nlohmann::json quit();
    void gameQuit();
    void logLine(int level, const std::string& msg);

    engine::Engine& engine_;
    JsonLines out_;
    engine::FramePacer pacer_;
    StateReport stateReport_;
    Renderer renderer_;
    int logSink_ = 0;
    bool ended_ = false;
    int exitCode_ = 0;
};

// Where `press`, `tap` and `key Space` put the pointer: the middle of the canvas.
inline constexpr engine::Vec2 kPressPoint{0, 0};

// An error reply.
nlohmann::json errorReply(const std::string& error);

}  // namespace headless
