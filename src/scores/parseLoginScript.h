#pragma once

#include "engine/Component.h"

namespace engine {
class InputField;
class SceneObject;
}  // namespace engine

// The player-name panel of the web leaderboard. Init runs on each opening and,
// once, on the first frame the panel is active.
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

    // Prepares the panel: the stored name, or a proposed "PlayerNNNN" drawn afresh.
    void Init();
    // Confirm: stores the entered name (also an empty one) and writes the store
    // at once, hides this panel, opens the leaderboard panel and its list.
    void setFirstPlay();

    std::string typeName() const override { return "parseLoginScript"; }

protected:
    // The first frame the panel is active runs Init once more.
    void start() override { Init(); }
};
