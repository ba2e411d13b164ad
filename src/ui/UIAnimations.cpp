#include "ui/UIAnimations.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/Image.h"

namespace {

constexpr double kSlideSeconds = 0.5;
constexpr double kGrowSeconds = 0.45;
constexpr double kFadeInSeconds = 0.3;
constexpr double kShrinkSeconds = 0.3;
constexpr double kFadeOutSeconds = 0.2;
constexpr float kHiddenScale = 0.9f;
// Just over the 0.2 s fade that hides the dialog, but less than the 0.3 s shrink.
constexpr float kGoneAfterSeconds = 0.22f;

// The shrink of a dialog exit; nullptr without a target.
std::shared_ptr<engine::Tween> makeShrink(engine::SceneObject* transform) {
    // transform is used unchecked; both DoDialogHide overloads return before this call when it is
    // nullptr.
    auto shrink = transform->engine().tweens().scale(transform, {kHiddenScale, kHiddenScale, 0}, kShrinkSeconds);
    shrink->setEase(engine::Ease::InBack);
    return shrink;
}

// Sets the entrance's start size and returns its grow tween.
std::shared_ptr<engine::Tween> makeGrow(engine::SceneObject* transform) {
    // All three axes are set because the exit tween ends with z at 0.
    transform->localScale = {kHiddenScale, kHiddenScale, kHiddenScale};
    auto grow = transform->engine().tweens().scale(transform, {1, 1, 1}, kGrowSeconds);
    grow->setEase(engine::Ease::OutBack);
    return grow;
}

// Runs a scale tween and a fade together on unscaled time.
void runTogether(engine::SceneObject* transform, const std::shared_ptr<engine::Tween>& scale,
                 const std::shared_ptr<engine::Tween>& fade) {
    auto seq = transform->engine().tweens().sequence();
    seq->append(scale).join(fade);
    seq->setUpdate(true);
}

// Hides the object when the fade ends, unless it is gone by then.
void hideOnComplete(engine::Tween& fade, engine::SceneObject* parent) {
    engine::Ref<engine::SceneObject> target(parent);
    fade.onComplete([target] {
        if (auto* obj = target.get()) obj->setActive(false);
    });
}

}  // namespace

// onEnable works on rectTransform, so this has to run first.
void UIAnimations::awake() { rectTransform = &object(); }

void UIAnimations::onEnable() {
    rectTransform->localPosition = posHide;
    engine().tweens().localMove(rectTransform, {0, 0, 0}, kSlideSeconds);
}

void UIAnimations::Dismiss() {
    engine::Ref<engine::SceneObject> self(&object());
    // The object goes inactive only on arrival; its next activation runs onEnable and slides it in
    // again.
    engine().tweens().localMove(&object(), posHide, kSlideSeconds)->onComplete([self] {
        if (auto* obj = self.get()) obj->setActive(false);
    });
}

void UIAnimations::DoDialogShow(engine::SceneObject* transform, engine::GroupFader* uiPanel) {
    if (!transform) return;
    auto grow = makeGrow(transform);
    if (!uiPanel) {
        // Without a fade no sequence is built, so the tween itself is switched to unscaled time.
        grow->setUpdate(true);
        return;
    }
    uiPanel->alpha = 0;
    runTogether(transform, grow, transform->engine().tweens().fade(uiPanel, 1, kFadeInSeconds));
}

void UIAnimations::DoDialogShow(engine::SceneObject* transform, engine::Image* uiPanel) {
    if (!transform) return;
    auto grow = makeGrow(transform);
    if (!uiPanel) {
        grow->setUpdate(true);
        return;
    }
    // Copied before the alpha is cleared, so the fade keeps the tint; it ends fully opaque
    // whatever alpha the image had.
    engine::Color c = uiPanel->color;
    uiPanel->color.a = 0;
    c.a = 1;
    runTogether(transform, grow, transform->engine().tweens().color(uiPanel, c, kFadeInSeconds));
}

float UIAnimations::DoDialogHide(engine::SceneObject* transform, engine::SceneObject* parent,
                                 engine::GroupFader* uiPanel) {
    if (!transform) return 0;
    auto shrink = makeShrink(transform);
    if (!uiPanel) {
        shrink->setUpdate(true);
        return kGoneAfterSeconds;
    }
    auto fade = transform->engine().tweens().fade(uiPanel, 0, kFadeOutSeconds);
    fade->setEase(engine::Ease::InBack);
    // Tied to the fade, so parent goes inactive after 0.2 s, not at the end of the shrink.
    hideOnComplete(*fade, parent);
    runTogether(transform, shrink, fade);
    return kGoneAfterSeconds;
}

float UIAnimations::DoDialogHide(engine::SceneObject* transform, engine::SceneObject* parent, engine::Image* uiPanel) {
    if (!transform) return 0;
    auto shrink = makeShrink(transform);
    if (!uiPanel) {
        shrink->setUpdate(true);
        return kGoneAfterSeconds;
    }
    engine::Color c = uiPanel->color;
    c.a = 0;
    auto fade = transform->engine().tweens().color(uiPanel, c, kFadeOutSeconds);
    fade->setEase(engine::Ease::InBack);
    hideOnComplete(*fade, parent);
    runTogether(transform, shrink, fade);
    return kGoneAfterSeconds;
}
