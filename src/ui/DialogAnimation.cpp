/*
 * Plays a dialog's entrance and exit through UIAnimations, fading the group fader if its object
 * has one, else the image. awake() must have looked both up before onEnable() or Dismiss() uses
 * them; with neither, nothing plays.
 */
#include "ui/DialogAnimation.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/Image.h"
#include "ui/UIAnimations.h"

void DialogAnimation::awake() {
    canvasGroup = object().getComponent<engine::GroupFader>();
    imageX = object().getComponent<engine::Image>();
}

void DialogAnimation::onEnable() {
    if (canvasGroup)
        UIAnimations::DoDialogShow(&object(), canvasGroup);
    else if (imageX)
        UIAnimations::DoDialogShow(&object(), imageX);
}

void DialogAnimation::Dismiss() {
    // The animation runs on this object, but a surrounding panel can be the one hidden.
    engine::SceneObject* hide = panelHide ? panelHide : &object();
    if (canvasGroup)
        UIAnimations::DoDialogHide(&object(), hide, canvasGroup);
    else if (imageX)
        UIAnimations::DoDialogHide(&object(), hide, imageX);
}
