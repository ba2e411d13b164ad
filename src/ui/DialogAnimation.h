#pragma once

#include "engine/scene/Component.h"

namespace engine {
class GroupFader;
class Image;
class SceneObject;
}  // namespace engine

// Gives a pop-up dialog its entrance (grow from 90 % and fade in, each time it
// is shown) and its exit (Dismiss: shrink and fade out, then hide).
class DialogAnimation : public engine::Component {
public:
    // The object to hide at the end of Dismiss; its own object when unset.
    engine::SceneObject* panelHide = nullptr;

    // Plays the exit and hides panelHide (or its own object) when the fade ends.
    void Dismiss();

    std::string typeName() const override { return "DialogAnimation"; }

protected:
    // Takes the group fader and the image of its own object (either may be missing).
    void awake() override;
    // Plays the entrance.
    void onEnable() override;

private:
    engine::GroupFader* canvasGroup = nullptr;
    engine::Image* imageX = nullptr;
};
