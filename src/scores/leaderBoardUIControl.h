#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "scores/Highscore.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

// The list of the web leaderboard, on the content object of the scroll area:
// uploads the best score when opened and rebuilds its rows from each list
// that arrives. Init runs on each opening and, once, on the first frame the
// object is active (so the very first opening uploads twice).
class leaderBoardUIControl : public engine::Component {
public:
    // Height added to the list for each row.
    float cellHeight = 120;
    // The row template (holds a cellScript); rows are copies of it.
    engine::SceneObject* cell = nullptr;
    // The waiting indicator, shown from Init until rows arrive.
    engine::SceneObject* HUD = nullptr;
    // Shows the player's best score.
    engine::Text* scoreText = nullptr;
    // The best score taken at the last Init.
    int parseHighScore = 0;

    // Takes the best score, shows the waiting indicator, becomes the receiver
    // of HighScores and uploads the stored name with the best score.
    void Init();
    // Replaces the rows with one copy of the template per entry, in order.
    void updateLeader(const std::vector<Highscore>& scoreList);

    std::string typeName() const override { return "leaderBoardUIControl"; }

protected:
    // The first frame the list is active runs Init once more.
    void start() override { Init(); }
    // Writes "Your high scores : " and the best score.
    void update() override;

private:
    std::string label_;  // reused each frame, so the line costs no allocation
};
