#include "scores/leaderBoardUIControl.h"

#include "engine/SceneObject.h"
#include "gameplay/GameManager.h"

void leaderBoardUIControl::Init() {
    if (GameManager* gm = GameManager::Instance()) parseHighScore = gm->highestScoreReached;
    if (HUD) HUD->setActive(true);
    // TODO(lead): the upload of the best score and the rows arrive with the web leaderboard client (HighScores).
}
