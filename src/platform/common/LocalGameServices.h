#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/GameServices.h"
#include "engine/platform/PlatformTimers.h"
#include "engine/ui/Overlays.h"
#include "platform/common/ServiceConfigs.h"

namespace platform::common {

// Game services kept on this computer: a configured signed-in state, score
// reports answered after a short time and kept (in a JSON file when one is
// configured), and a leaderboard view listing them as an overlay.
class LocalGameServices : public engine::GameServices {
public:
    LocalGameServices(engine::Overlays& overlays, engine::PlatformTimers& timers, GameServicesConfig config);

    bool localUserAuthenticated() const override { return config_.signedIn; }
    void reportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) override;
    void showLeaderboardUI() override;

    // Scores reported so far per leaderboard, in report order.
    const std::map<std::string, std::vector<std::int64_t>>& scores() const { return scores_; }
    // Number of reports made, also failed ones.
    int reports() const { return reports_; }
    bool viewShown() const { return view_ != 0 && overlays_.visible(view_); }

private:
    void load();
    void save() const;

    engine::Overlays& overlays_;
    engine::PlatformTimers& timers_;
    GameServicesConfig config_;
    std::map<std::string, std::vector<std::int64_t>> scores_;
    int reports_ = 0;
    int view_ = 0;
};

}  // namespace platform::common
