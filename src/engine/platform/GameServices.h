#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// The platform's game services (the social interface): its signed-in local
// user, leaderboards and its own leaderboard view.
class GameServices {
public:
    virtual ~GameServices() = default;
    // Whether a local user is signed in now.
    virtual bool localUserAuthenticated() const = 0;
    // Reports a score to a leaderboard; done runs later, on the main thread,
    // with true on success.
    virtual void reportScore(std::int64_t score, const std::string& leaderboardId,
                             std::function<void(bool)> done) = 0;
    // Opens the platform's own leaderboard view.
    virtual void showLeaderboardUI() = 0;
};

}  // namespace engine
