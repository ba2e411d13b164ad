/*
 * Answers score reports and draws the leaderboard from one map that holds a list of scores for
 * each board. Construction fills the map from the score file, an accepted report appends to it and
 * rewrites the whole file, and the leaderboard merges the lists at the moment it opens. Reports
 * are held to the same 32-bit range that the loader demands, so a score saved here does not make
 * the file unreadable at the next start.
 */
#include "platform/common/LocalGameServices.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/base/FileOps.h"
#include "engine/base/KeepAside.h"
#include "engine/base/Log.h"

namespace platform::common {

namespace {

// Rows start at y 360 and step down by 80, so the tenth sits at -360, above the Close button,
// whose top edge is at -470. A twelfth row, at -520, would overlap that button.
constexpr int kViewRows = 10;

bool fitsInt32(std::int64_t v) {
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

// The scores of a file's text: an object of leaderboard ids, each with a list
// of 32-bit integers; none when the text is anything else.
std::optional<std::map<std::string, std::vector<std::int64_t>>> parseScores(const std::vector<std::uint8_t>& bytes) {
    const auto* text = reinterpret_cast<const char*>(bytes.data());
    // With exceptions turned off, broken JSON gives a discarded value. That is not an object, so
    // the check below catches both bad text and a wrong top level.
    auto doc = nlohmann::json::parse(text, text + bytes.size(), nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    std::map<std::string, std::vector<std::int64_t>> out;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // One bad entry rejects the whole file, even when earlier boards were read without
        // trouble. A board with an empty list is accepted but gets no key in the result.
        if (!it.value().is_array()) return std::nullopt;
        for (const auto& v : it.value()) {
            // Unsigned values past the signed range would wrap in get<int64_t>().
            if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<std::uint64_t>() > INT32_MAX))
                return std::nullopt;
            const auto score = v.get<std::int64_t>();
            // Catches negative values below the range: -2147483649 is refused here, while
            // 2147483648 was already stopped by the unsigned check above.
            if (!fitsInt32(score)) return std::nullopt;
            out[it.key()].push_back(score);
        }
    }
    return out;
}

}  // namespace

LocalGameServices::LocalGameServices(engine::Overlays& overlays, engine::PlatformTimers& timers,
                                     GameServicesConfig config)
    : overlays_(overlays), timers_(timers), config_(std::move(config)) {
    load();
}

void LocalGameServices::load() {
    // Without a configured file, or with nothing at its path yet, the map just stays empty and no
    // error is logged.
    if (config_.scoreFile.empty() || !engine::pathTaken(config_.scoreFile)) return;
    auto bytes = engine::fileOps().read(config_.scoreFile);
    auto scores = bytes ? parseScores(*bytes) : std::nullopt;
    if (scores) {
        scores_ = std::move(*scores);
        return;
    }
    // Done while loading, before any report can reach save(), which replaces whatever is at this
    // path.
    auto aside = engine::keepAside(config_.scoreFile);
    engine::Log::error("Game services: score file " + config_.scoreFile.string() + " is unreadable; " +
                       (aside ? "kept it as " + aside->string() : std::string("left it in place")) +
                       ", starting with no scores");
}

void LocalGameServices::save() const {
    if (config_.scoreFile.empty()) return;
    // Starting from an object makes an empty map write {} instead of null, which parseScores()
    // would refuse.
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
    ++reports_;
    // The score file holds 32-bit scores only.
    const bool fits = fitsInt32(score);
    if (!fits) engine::Log::error("Game services: score " + std::to_string(score) + " is outside 32 bits; not reported");
    const bool ok = fits && config_.signedIn && config_.reportsSucceed;
    if (ok) {
        // The score is kept in memory first. If save() then fails it only logs, the report still
        // counts as a success, and the next save writes this score again with all the others.
        scores_[leaderboardId].push_back(score);
        save();
    }
    // The outcome is settled before the wait and copied into the callback, so refused reports are
    // answered after the same delay as accepted ones.
    timers_.after(config_.answerSeconds, [ok, done = std::move(done)] {
        if (done) done(ok);
    });
}

void LocalGameServices::showLeaderboardUI() {
    // A second request while the view is open must not stack another layer, because view_ can hold
    // only one id to close.
    if (viewShown()) return;
    std::vector<std::int64_t> all;
    // Boards are merged without their names, and equal scores each take a row of their own.
    for (const auto& [board, list] : scores_) all.insert(all.end(), list.begin(), list.end());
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
    engine::Overlays* overlays = &overlays_;
    // The layer's id is known only once show() returns, after this button is built, so the
    // callback reads it through a pointer when pressed.
    int* view = &view_;
    layer.items.push_back({"LeaderboardClose", engine::Rect{-100, -560, 200, 90}, engine::Color{1, 1, 1, 0.9f},
                           "Close", 36, engine::Color::black(), [overlays, view] {
                               overlays->hide(*view);
                               *view = 0;
                           }});
    view_ = overlays_.show(std::move(layer));
}

}  // namespace platform::common
