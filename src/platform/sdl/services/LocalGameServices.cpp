/*
 * Plays the part of an online game service on the local machine. Scores are held per leaderboard
 * in memory, loaded once by the constructor and written out whole after each accepted report.
 * Answers to reports are delayed through the timers, and the leaderboard is drawn as an overlay
 * layer whose id is kept in view_.
 */
#include "platform/sdl/services/LocalGameServices.h"

#include <algorithm>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/FileOps.h"
#include "engine/Log.h"

namespace platform::sdl {

namespace {

// Rows are 80 units apart, from 360 down to -360 for the tenth. A twelfth, at -520, would run into
// the Close button, which covers -560 to -470.
constexpr int kViewRows = 10;

// Moves an unreadable score file aside so that it is kept, not overwritten.
void keepAside(const std::filesystem::path& file) {
    engine::fileOps().rename(file, file.string() + ".corrupt");
}

}  // namespace

LocalGameServices::LocalGameServices(engine::Overlays& overlays, engine::PlatformTimers& timers,
                                     GameServicesConfig config)
    : overlays_(overlays), timers_(timers), config_(std::move(config)) {
    load();
}

void LocalGameServices::load() {
    // No path means scores live in memory only; a file that does not exist yet is a normal first
    // start.
    if (config_.scoreFile.empty() || !engine::fileOps().exists(config_.scoreFile)) return;
    const auto bytes = engine::fileOps().read(config_.scoreFile);
    const auto* text = bytes ? reinterpret_cast<const char*>(bytes->data()) : nullptr;
    // With exceptions turned off, bad JSON gives a discarded value, which is no object. A failed
    // read gives null, so both end in the error branch.
    auto doc = text ? nlohmann::json::parse(text, text + bytes->size(), nullptr, false) : nlohmann::json();
    bool ok = doc.is_object();
    // One wrong value condemns the whole file: scores gathered before it are cleared below, so a
    // half-read list is never saved over the original.
    for (auto it = ok ? doc.begin() : doc.end(); ok && it != doc.end(); ++it) {
        if (!it.value().is_array()) ok = false;
        for (const auto& v : it.value())
            if (v.is_number_integer())
                scores_[it.key()].push_back(v.get<std::int64_t>());
            else
                ok = false;
    }
    if (!ok) {
        engine::Log::error("Game services: score file " + config_.scoreFile.string() +
                           " is unreadable; kept aside as .corrupt, starting empty");
        scores_.clear();
        keepAside(config_.scoreFile);
    }
}

void LocalGameServices::save() const {
    if (config_.scoreFile.empty()) return;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [board, list] : scores_) doc[board] = list;
    engine::FileOps& files = engine::fileOps();
    files.createDirectories(config_.scoreFile.parent_path());
    // Written beside and renamed over, so that a failed write leaves the old file whole.
    const std::string text = doc.dump(2) + "\n";
    if (std::string error; !files.writeReplacing(config_.scoreFile, engine::textBytes(text), &error))
        engine::Log::error("Game services: " + error);
}

void LocalGameServices::reportScore(std::int64_t score, const std::string& leaderboardId,
                                    std::function<void(bool)> done) {
    // Counts refused reports too.
    ++reports_;
    const bool ok = config_.signedIn && config_.reportsSucceed;
    if (ok) {
        scores_[leaderboardId].push_back(score);
        save();
    }
    // ok is captured now, so a later change of settings does not alter the answer. An empty done
    // is allowed.
    timers_.after(config_.answerSeconds, [ok, done = std::move(done)] {
        if (done) done(ok);
    });
}

void LocalGameServices::showLeaderboardUI() {
    if (viewShown()) return;
    std::vector<std::int64_t> all;
    for (const auto& [board, list] : scores_) all.insert(all.end(), list.begin(), list.end());
    // Scores of all boards are merged, highest first; equal scores each keep a row.
    std::sort(all.begin(), all.end(), std::greater<>());

    engine::OverlayLayer layer{"GameServicesLeaderboard", {}, true};
    layer.items.push_back({"LeaderboardBackground", engine::Rect{-400, -640, 800, 1280},
                           engine::Color{0.08f, 0.10f, 0.16f, 0.95f}, "", 36, engine::Color::white(), {}});
    layer.items.push_back({"LeaderboardTitle", engine::Rect{-360, 460, 720, 100}, engine::Color::clear(),
                           "Leaderboard", 56, engine::Color::white(), {}});
    const int rows = std::min<int>(kViewRows, static_cast<int>(all.size()));
    for (int i = 0; i < rows; ++i)
        layer.items.push_back({"LeaderboardRow" + std::to_string(i + 1),
                               engine::Rect{-300, 360 - 80.0f * static_cast<float>(i), 600, 70}, engine::Color::clear(),
                               std::to_string(i + 1) + ".  " + std::to_string(all[static_cast<std::size_t>(i)]), 40,
                               engine::Color::white(), {}});
    if (all.empty())
        layer.items.push_back({"LeaderboardEmpty", engine::Rect{-300, 300, 600, 70}, engine::Color::clear(),
                               "No scores yet", 40, engine::Color::white(), {}});
    // The layer's id exists only once show returns, so the button reads it through a pointer when
    // pressed. This object and the overlays must therefore outlive the layer and stay in place.
    engine::Overlays* overlays = &overlays_;
    int* view = &view_;
    layer.items.push_back({"LeaderboardClose", engine::Rect{-100, -560, 200, 90}, engine::Color{1, 1, 1, 0.9f},
                           "Close", 36, engine::Color::black(), [overlays, view] {
                               overlays->hide(*view);
                               *view = 0;
                           }});
    view_ = overlays_.show(std::move(layer));
}

}  // namespace platform::sdl
