#include "scores/leaderBoardUIControl.h"

#include "engine/SceneObject.h"
#include "gameplay/GameManager.h"

void leaderBoardUIControl::Init() {
    if (GameManager* gm = GameManager::Instance()) parseHighScore = gm->highestScoreReached;
    if (HUD) HUD->setActive(true);
    // The upload of the best score and the downloaded rows come with the web leaderboard client.
}
