#include "ui/HomeDialogs.h"

#include "engine/scene/SceneObject.h"
#include "promote/PromoteHelper.h"
#include "scores/parseLoginScript.h"
#include "ui/TutorialManager.h"
#include "ui/UIController.h"

namespace HomeDialogs {

namespace {

bool shown(const engine::SceneObject* o) { return o && o->activeInHierarchy(); }

bool closeTutorial() {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial || !tutorial->running() || !shown(tutorial->tutorialPanel)) return false;
    tutorial->Close();
    return true;
}

bool closeNamePanel(UIController& ui) {
    if (!shown(ui.firstPanel)) return false;
    if (auto* login = ui.firstPanel->getComponent<parseLoginScript>()) login->Dismiss();
    else ui.firstPanel->setActive(false);
    return true;
}

bool closeList(UIController& ui) {
    if (!shown(ui.leaderPanal)) return false;
    ui.leaderPanal->setActive(false);
    return true;
}

bool closePromotion(UIController& ui) {
    auto* promote = ui.promoteDialog ? ui.promoteDialog->getComponent<PromoteHelper>() : nullptr;
    if (!promote || !shown(promote->appImageContainer)) return false;
    promote->HidePromoteImage();
    return true;
}

}  // namespace

bool closeTopmost() {
    UIController* ui = UIController::Instance();
    if (closeTutorial()) return true;
    if (!ui) return false;
    // The name panel opens over the list (to change the name), and both over the promotion.
    return closeNamePanel(*ui) || closeList(*ui) || closePromotion(*ui);
}

}  // namespace HomeDialogs
