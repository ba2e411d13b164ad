/*
 * Executes commands against the engine and answers each with one JSON line. run feeds lines to
 * handleLine, which parses the line, calls execute, writes the reply and then checks whether the
 * game or a signal asked to stop. Frames advance just inside commands, through runFrames with
 * times from pacer_, so the game stands still between lines. Each way of ending runs the quit
 * steps, saves the store and sets ended_, after which handleLine refuses further lines.
 */
#include "platform/headless/HeadlessDriver.h"

#include <cmath>
#include <iostream>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/ui/InputField.h"
#include "platform/headless/SceneReport.h"
#include "platform/headless/StopSignals.h"

namespace headless {

nlohmann::json errorReply(const std::string& error) { return {{"ok", false}, {"error", error}}; }

namespace {
// Game time in seconds as its shortest decimal (0.1, not 0.10000000000000001).
double seconds(const engine::Engine& engine) { return static_cast<double>(engine.clock().timeNs()) / 1e9; }
}  // namespace

HeadlessDriver::HeadlessDriver(engine::Engine& engine, std::ostream& out, int fps)
    : engine_(engine), out_(out), pacer_(fps) {
    logSink_ = engine::Log::addSink([this](engine::LogLevel level, std::string_view msg) {
        logLine(static_cast<int>(level), std::string(msg));
    });
}

// The sink captures this, so it has to be removed before the object goes; a later log line would
// otherwise call into a destroyed driver.
HeadlessDriver::~HeadlessDriver() { engine::Log::removeSink(logSink_); }

void HeadlessDriver::emitLine(const nlohmann::json& line) { out_.write(line); }

void HeadlessDriver::logLine(int level, const std::string& msg) {
    emitLine({{"log", engine::logLevelName(static_cast<engine::LogLevel>(level))},
              {"frame", engine_.clock().frameCount()},
              {"time", seconds(engine_)},
              {"msg", msg}});
}

int HeadlessDriver::run(std::istream& in) {
    std::string line;
    while (!ended_ && !stopSignalled() && std::getline(in, line)) handleLine(line);
    // A stop signal ends with the quit event, while plain end of input ends through finish without
    // one. Both are skipped when a command has already ended the driver.
    if (!ended_ && stopSignalled()) gameQuit();
    if (!ended_) finish();
    return exitCode_;
}

bool HeadlessDriver::handleLine(const std::string& line) {
    if (ended_) return false;
    auto parsed = parseCommand(line);
    // A line that does not parse gets an error reply and the driver goes on.
    if (auto* err = std::get_if<std::string>(&parsed)) {
        emitLine(errorReply(*err));
        return true;
    }
    nlohmann::json reply;
    // An exception from a command becomes its reply, so the reader still gets one answer per line
    // and the session continues.
    try {
        reply = execute(std::get<DriverCommand>(parsed));
    } catch (const std::exception& e) {
        std::cerr << "tepora driver: command failed: " << e.what() << '\n';
        reply = errorReply(std::string("command failed: ") + e.what());
    }
    emitLine(reply);
    // Checked after the reply is written, so the answer to the command that made the game quit
    // comes before the quit event. The quit command has already set ended_ and does not run the
    // quit steps a second time.
    if (!ended_ && (engine_.quitRequested() || stopSignalled())) gameQuit();
    return !ended_;
}

void HeadlessDriver::finish() {
    if (ended_) return;
    // The quit steps run before the save so that anything they put into the store is written as
    // well.
    engine_.runQuitSteps();
    engine_.store().save();
    ended_ = true;
    exitCode_ = 0;
}

void HeadlessDriver::gameQuit() {
    engine_.runQuitSteps();
    engine_.store().save();
    emitLine({{"event", "quit"}});
    ended_ = true;
    // Stopped from outside (SIGTERM, SIGINT) is a clean end, as in the window.
    exitCode_ = engine_.quitRequested() ? engine_.exitCode() : 0;
}

void HeadlessDriver::runFrames(std::int64_t n) {
    // The conditions are tested before each frame: the frame in which the game asks to quit is
    // completed and the rest are dropped. The reply then shows the frame actually reached.
    for (std::int64_t i = 0; i < n && !engine_.quitRequested() && !stopSignalled(); ++i)
        engine_.runFrame(pacer_.nextFrameNs());
}

nlohmann::json HeadlessDriver::framesReply() const {
    return {{"ok", true}, {"frame", engine_.clock().frameCount()}, {"time", seconds(engine_)}};
}

nlohmann::json HeadlessDriver::execute(const DriverCommand& cmd) {
    auto& in = engine_.input();
    switch (cmd.kind) {
        case CommandKind::Frames:
            runFrames(cmd.count);
            return framesReply();
        case CommandKind::Step: {
            // Rounds to the nearest whole frame. At 60 fps, 0.1 s is 6 frames, 0.01 s is 0.6 and
            // becomes 1, and 0.005 s is 0.3 and runs none.
            double n = std::round(cmd.seconds * pacer_.fps());
            // Compared as a double because converting one that does not fit the integer type is
            // undefined.
            if (n > static_cast<double>(kMaxFramesPerCommand)) return errorReply("step: too many frames");
            runFrames(static_cast<std::int64_t>(n));
            return framesReply();
        }
        case CommandKind::Fps:
            pacer_.setFps(static_cast<int>(cmd.count));
            return {{"ok", true}, {"fps", pacer_.fps()}};
        case CommandKind::Press:
        case CommandKind::Release:
            // No frame runs here; the pointer stays in this state while later commands advance the
            // game.
            in.setPointerPosition(kPressPoint);
            in.setPointerDown(cmd.kind == CommandKind::Press);
            return {{"ok", true}};
        case CommandKind::Tap:
            in.setPointerPosition(kPressPoint);
            in.setPointerDown(true);
            // One frame runs with the pointer down and one with it up, so the game gets a frame in
            // each state. Setting both without a frame between would leave just the released state
            // to see.
            runFrames(1);
            in.setPointerDown(false);
            runFrames(1);
            return framesReply();
        case CommandKind::Key:
            in.setPointerPosition(kPressPoint);
            in.setKeyDown(cmd.key, true);
            runFrames(1);
            in.setKeyDown(cmd.key, false);
            runFrames(1);
            return framesReply();
        case CommandKind::Click: return click(cmd.name);
        case CommandKind::Input: return input(cmd.name, cmd.text);
        case CommandKind::State: return state();
        case CommandKind::Tree: return {{"ok", true}, {"objects", describeTree(engine_)}};
        case CommandKind::Store: return {{"ok", true}, {"store", describeStore(engine_)}};
        case CommandKind::Screenshot: return screenshot(cmd.name);
        case CommandKind::Online:
        case CommandKind::Offline: {
            // The device's reachability and the HTTP layer are switched together so that the game
            // does not see one online and the other offline.
            bool online = cmd.kind == CommandKind::Online;
            engine_.device().setNetworkReachable(online);
            engine_.http().setOffline(!online);
            return {{"ok", true}, {"online", online}};
        }
        case CommandKind::Quit: return quit();
    }
    return errorReply("unknown command");
}

namespace {
// The top layer that keeps presses from the scene, or nullptr.
const engine::OverlayLayer* blockingLayer(engine::Engine& engine) {
    auto& layers = engine.overlays().layers();
    // Layers are walked from the back of the list, which counts as the top, so the name in the
    // error is that of the uppermost blocking layer.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        if (it->second.blocksInput) return &it->second;
    return nullptr;
}

// True for the same object or when either is an ancestor of the other. A hit on a button's label
// thus counts as a hit on the button.
bool related(const engine::SceneObject* a, const engine::SceneObject* b) {
    for (const auto* o = a; o; o = o->parent())
        if (o == b) return true;
    for (const auto* o = b; o; o = o->parent())
        if (o == a) return true;
    return false;
}

// What a press on the middle of obj would hit instead of obj, or nullptr when it reaches obj.
const engine::SceneObject* coveringObject(engine::Engine& engine, engine::SceneObject& obj) {
    auto c = obj.worldCorners();
    // Corners 0 and 2 are taken as opposite ones, so their average is the centre, also for a
    // rotated object: (0,0) and (100,40) give (50,20).
    engine::Vec2 middle{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    const engine::SceneObject* hit = engine.hitTest(middle);
    // Hitting nothing counts as not covered.
    return hit && !related(hit, &obj) ? hit : nullptr;
}
}  // namespace

nlohmann::json HeadlessDriver::click(const std::string& name) {
    auto found = engine_.findObjects(name);
    // Several matches are refused instead of picking one. Overlay items are tried just when no
    // scene object has the name, so even a hidden object takes precedence over an overlay item of
    // the same name.
    if (found.size() > 1) return errorReply("click: " + std::to_string(found.size()) + " objects are named '" + name + "'");
    if (found.empty()) {
        if (!engine_.overlays().click(name)) return errorReply("click: no object or overlay item '" + name + "'");
        runFrames(1);
        return framesReply();
    }
    engine::SceneObject* obj = found.front();
    if (!obj->activeInHierarchy()) return errorReply("click: '" + name + "' is hidden");
    // clickObject is handed the object directly, so what would stop a real press has to be tested
    // first: hidden, then behind a blocking layer, then under another object.
    if (auto* layer = blockingLayer(engine_)) return errorReply("click: '" + name + "' is covered by " + layer->name);
    if (auto* cover = coveringObject(engine_, *obj)) return errorReply("click: '" + name + "' is covered by " + cover->path());
    engine_.clickObject(obj);
    // Gives the game one frame to react before the reply.
    runFrames(1);
    return framesReply();
}

nlohmann::json HeadlessDriver::input(const std::string& name, const std::string& text) {
    auto found = engine_.findObjects(name);
    if (found.size() != 1) return errorReply("input: no single object '" + name + "'");
    auto* field = found.front()->getComponent<engine::InputField>();
    if (!field) return errorReply("input: '" + name + "' has no input field");
    field->setText(text);
    // Reports what the field holds after setText, which need not equal the text sent. Unlike
    // click, this neither checks visibility or cover nor runs a frame.
    return {{"ok", true}, {"text", field->text}};
}

nlohmann::json HeadlessDriver::state() {
    // No callback set and a callback returning null lead to the same error.
    nlohmann::json game = stateReport_ ? stateReport_() : nlohmann::json(nullptr);
    if (game.is_null()) return errorReply("state: no level controller in the scene");
    return {{"ok", true}, {"game", game}};
}

nlohmann::json HeadlessDriver::screenshot(const std::string& file) {
    if (!renderer_) return errorReply("no renderer");
    auto size = engine_.device().screenSize;
    // The picture has the device's screen size, with fractions cut off.
    engine::ImageData img = renderer_(engine_, static_cast<int>(size.x), static_cast<int>(size.y));
    if (!img.valid()) return errorReply("screenshot: rendering failed");
    if (!engine::writePngFile(file, img)) return errorReply("screenshot: cannot write " + file);
    return {{"ok", true}, {"width", img.width}, {"height", img.height}};
}

nlohmann::json HeadlessDriver::quit() {
    engine_.runQuitSteps();
    engine_.store().save();
    // Set before returning, so handleLine writes this reply, adds no quit event and returns false,
    // which ends the loop in run.
    ended_ = true;
    exitCode_ = 0;
    return {{"ok", true}};
}

}  // namespace headless
