#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Text;
}
class GameManager;

namespace app {

// Keeps two texts showing the level the current game has reached and the best
// score (the running score once it beats the record), as the level controller
// counts them; a text is rewritten only when its number changed.
class GameStatsText : public engine::Component {
public:
    // Set when the scene is built; a missing one is skipped.
    const GameManager* game = nullptr;
    engine::Text* level = nullptr;
    engine::Text* best = nullptr;

    std::string typeName() const override { return "GameStatsText"; }

protected:
    // Writes the numbers that changed since the last frame.
    void update() override;

private:
    int shownLevel_ = -1;
    int shownBest_ = -1;
};

}  // namespace app
