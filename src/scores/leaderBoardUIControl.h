#pragma once

#include "engine/Component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

// The list of the web leaderboard. Only the opening of the list is here so far; the
// upload and the rows come with the web leaderboard client.
class leaderBoardUIControl : public engine::Component {
public:
    // Height added to the list for each row.
    float cellHeight = 120;
    // The row template.
    engine::SceneObject* cell = nullptr;
    // The waiting indicator, shown from Init until rows arrive.
    engine::SceneObject* HUD = nullptr;
    // Shows the player's best score.
    engine::Text* scoreText = nullptr;
    // The best score taken at the last Init.
    int parseHighScore = 0;

    // Takes the best score and shows the waiting indicator.
    void Init();

    std::string typeName() const override { return "leaderBoardUIControl"; }
};
