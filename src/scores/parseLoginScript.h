#pragma once

#include "engine/Component.h"

namespace engine {
class InputField;
class SceneObject;
}  // namespace engine

// The player-name panel of the web leaderboard. Only the opening of the panel is here so far.
class parseLoginScript : public engine::Component {
public:
    // The name being entered.
    engine::InputField* nameInput = nullptr;
    // Hidden when the panel opens.
    engine::SceneObject* HUD = nullptr;
    engine::SceneObject* status = nullptr;
    // Shown when the panel opens.
    engine::SceneObject* button = nullptr;
    // The leaderboard panel and its list, opened after confirming.
    engine::SceneObject* leaderPanal = nullptr;
    engine::SceneObject* leaderContent = nullptr;

    // Prepares the panel: the stored name, or a proposed "PlayerNNNN".
    void Init();

    std::string typeName() const override { return "parseLoginScript"; }
};
