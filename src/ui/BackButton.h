#pragma once

#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

// The back key (Escape) and a press on the on-screen back button: leave the
// level for the home screen; on the home screen close the dialog open over it,
// or quit when there is none (and the app can quit).
// Of several BackButtons only the first live one answers the key.
class BackButton : public engine::Component {
public:
    // The game-over panel's restart button, hidden when leaving the game.
    engine::SceneObject* restartButton = nullptr;
    // False for a BackButton that only listens for the key (on an object that
    // stays shown while the on-screen button is hidden).
    bool takesPresses = true;

    std::string typeName() const override { return "BackButton"; }

protected:
    void update() override;
    void onPointerDown() override { Exit(); }
    bool wantsPointer() const override { return takesPresses; }

private:
    void Exit();
};
