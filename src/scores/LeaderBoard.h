#pragma once

namespace engine {
class Engine;
}

// Posts the best score to the platform leaderboard, or marks it in the store
// ("PostLater") for the level controller to post again at the next start.
class LeaderBoard {
public:
    // Uses the running engine (engine::Engine::current()).
    LeaderBoard();
    explicit LeaderBoard(engine::Engine& engine) : engine_(&engine) {}

    // Reports score when a user is signed in; otherwise stores 1 under "PostLater".
    void Post(int score);
    // Opens the platform's own leaderboard view.
    void show();

private:
    engine::Engine* engine_;
};
