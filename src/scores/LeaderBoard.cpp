#include "scores/LeaderBoard.h"

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/platform/GameServices.h"
#include "foundation/StoreKeys.h"
#include "scores/GPGSIds.h"

// The pointer may be null, so both methods test it before use.
LeaderBoard::LeaderBoard() : engine_(engine::Engine::current()) {}

void LeaderBoard::Post(int score) {
    if (!engine_) {
        engine::Log::error("LeaderBoard no engine is running: score not posted");
        return;
    }
    engine::GameServices* social = engine_->backends().get<engine::GameServices>();
    if (social && social->localUserAuthenticated()) {
        social->reportScore(score, GPGSIds::leaderboard_high_score(),
                            [](bool success) { engine::Log::info(success ? "SUCCESS" : "Failure"); });
        return;
    }
    engine::Log::info("cannont post right now");
    engine_->store().setInt(StoreKeys::PostLater, 1);
}

void LeaderBoard::show() {
    if (!engine_) return;
    if (engine::GameServices* social = engine_->backends().get<engine::GameServices>()) social->showLeaderboardUI();
}
