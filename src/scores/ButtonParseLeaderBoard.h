#pragma once

#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

// The buttons of the leaderboard panel: change the name, close.
class ButtonParseLeaderBoard : public engine::Component {
public:
    // The leaderboard panel.
    engine::SceneObject* leaderPanal = nullptr;
    // The name panel (holds parseLoginScript).
    engine::SceneObject* firstPlayPanal = nullptr;

    // Change name: opens the name panel over the leaderboard panel, with the stored name.
    void OnClicked();
    // Close: hides the leaderboard panel.
    void hideLeaderBoard();

    std::string typeName() const override { return "ButtonParseLeaderBoard"; }
};
