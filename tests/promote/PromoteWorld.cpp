/*
 * Runs the promotion scene content headlessly for tests, and makes picture bytes for them.
 * Constructing a PromoteRun resets the promotion's static state, sets the prefix override and
 * loads a home scene holding the promotion. Tests then step frames until a condition or log line
 * appears, and look objects up by their path under homePanel. Settings and reset state belong to
 * the process, so two runs must not overlap.
 */
#include "promote/PromoteWorld.h"

#include <stb_image_write.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "app/PromotionBuilder.h"
#include "app/SceneKit.h"
#include "app/SceneLayout.h"
#include "engine/image/ImageData.h"
#include "engine/ui/Image.h"
#include "foundation/AppSettings.h"
#include "promote/PromoteBlock.h"
#include "promote/PromoteHelper.h"

namespace testsupport {

namespace {

platform::common::PlatformConfigs configsWith(std::vector<std::string> installed) {
    auto c = ServicesWorld::quickConfigs();
    c.host.installedPackages = std::move(installed);
    return c;
}

}  // namespace

std::string pngBytes(int w, int h, std::uint8_t red) {
    engine::ImageData image{w, h, {}};
    for (int i = 0; i < w * h; ++i) image.rgba.insert(image.rgba.end(), {red, 90, 40, 255});
    auto png = engine::encodePng(image);
    return std::string(png.begin(), png.end());
}

std::string noisyJpegBytes(int w, int h, int quality) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    std::uint32_t state = 12345;
    for (auto& byte : rgb) {
        // Unsigned wraparound is the modulus here, and the fixed seed makes equal arguments give
        // equal pixels.
        state = state * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat quickly; the
        // lowest one merely alternates.
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    std::string jpeg;
    // The writer hands over the file in several chunks, so the callback appends.
    stbi_write_jpg_to_func(
        [](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); },
        &jpeg, w, h, 3, rgb.data(), quality);
    return jpeg;
}

PromoteRun::PromoteRun(const std::filesystem::path& dataDir, const std::string& prefix,
                       std::vector<std::string> installed, bool online)
    : world_(configsWith(std::move(installed)), dataDir) {
    // Both resets come before the scene loads, so its objects never start from an earlier run's
    // state.
    PromoteHelper::ResetProcessState();
    PromoteBlock::ResetProcessState();
    AppSettings::set("URL_Prefix", prefix);
    if (!online) world_.engine.device().setNetworkReachable(false);
    // The callback captures this, so the run must stay at its address.
    world_.engine.registerScene(0, "home", [this](engine::Engine& e, engine::Scene&) {
        auto* home = app::makeObject(e, "homePanel", nullptr, {0, 0}, app::layout::kCanvas);
        app::buildPromotion(e, home, ui_);
    });
    world_.engine.loadScene(0);
}

PromoteRun::~PromoteRun() { AppSettings::clearOverrides(); }

// Checks before each frame and once after the last, so a condition already true costs no frame.
// The default 1200 frames are 20 s of game time but at least 2.4 s of sleeping.
bool PromoteRun::runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        frames(1);
        // Real time for the local server: a reply must not lose the race against the 3-s game-time limit.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

// Searches all captured lines each time, so one logged before the call also counts.
bool PromoteRun::runUntilLogged(const std::string& fragment, int maxFrames) {
    return runUntil(
        [&] {
            for (const auto& line : log.lines())
                if (line.msg.find(fragment) != std::string::npos) return true;
            return false;
        },
        maxFrames);
}

engine::SceneObject* PromoteRun::at(const std::string& path) { return engine().findObject("homePanel/" + path); }

// False means either hidden or absent.
bool PromoteRun::shown(const std::string& path) {
    engine::SceneObject* obj = at(path);
    return obj && obj->activeInHierarchy();
}

std::string PromoteRun::sprite(const std::string& path) {
    engine::SceneObject* obj = at(path);
    auto* image = obj ? obj->getComponent<engine::Image>() : nullptr;
    return image && image->sprite ? image->sprite->name : "";
}

PromoteHelper* PromoteRun::popUp() {
    auto* obj = at("promoteDialog");
    return obj ? obj->getComponent<PromoteHelper>() : nullptr;
}

PromoteBlock* PromoteRun::block() {
    auto* obj = at("promoteBlock");
    return obj ? obj->getComponent<PromoteBlock>() : nullptr;
}

std::vector<nlohmann::json> PromoteRun::hostCalls(const std::string& method) const {
    std::vector<nlohmann::json> out;
    for (const auto& l : world_.hostLines)
        if (l["host"] == method) out.push_back(l);
    return out;
}

}  // namespace testsupport
