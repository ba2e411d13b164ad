#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class GroupFader;
class Image;
class SceneObject;
}  // namespace engine

// Slides its element in from posHide each time it is shown; Dismiss slides it
// back and hides it. Also holds the shared dialog entrance and exit.
class UIAnimations : public engine::Component {
public:
    // Local position at which the element rests while hidden.
    engine::Vec3 posHide{};

    // Slides the element back to posHide, then hides it.
    void Dismiss();

    // Grows transform from 90 % to full size (OutBack, 0.45 s) while fading uiPanel
    // in (0.3 s); unscaled time, so it plays at time scale 0. Nothing without transform.
    static void DoDialogShow(engine::SceneObject* transform, engine::GroupFader* uiPanel);
    static void DoDialogShow(engine::SceneObject* transform, engine::Image* uiPanel);
    // Shrinks transform to 90 % (InBack, 0.3 s) while fading uiPanel out (0.2 s), then
    // hides parent. Returns 0.22 (seconds until the dialog counts as gone), 0 without transform.
    static float DoDialogHide(engine::SceneObject* transform, engine::SceneObject* parent, engine::GroupFader* uiPanel);
    static float DoDialogHide(engine::SceneObject* transform, engine::SceneObject* parent, engine::Image* uiPanel);

    std::string typeName() const override { return "UIAnimations"; }

protected:
    // Takes its own rectangle.
    void awake() override;
    // Puts the element at posHide and slides it to (0, 0, 0) over 0.5 s.
    void onEnable() override;

private:
    engine::SceneObject* rectTransform = nullptr;
};
