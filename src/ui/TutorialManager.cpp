#include "ui/TutorialManager.h"

#include <string>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/UIController.h"

void TutorialManager::awake() {
    if (instance) {
        engine().destroy(&object());
        return;
    }
    instance = this;
}

void TutorialManager::StartTutorial() {
    if (tutorialPanel) tutorialPanel->setActive(true);
    curPanel = 0;
    showPage(0);
    tutorialRunning = true;
    const engine::Vec2 panelSize = tutorialPanel ? tutorialPanel->size : engine::Vec2{};
    engine::Log::info("--- " + engine::numText(panelSize.x) + "  " + engine::numText(panelSize.y));
    // The pictures stretch across their page (no extra width) and take half the panel's height.
    for (engine::SceneObject* picture : tutorialImages) {
        if (!picture) continue;
        const float spanWidth = picture->parent() ? picture->parent()->size.x : picture->size.x;
        picture->size = {spanWidth + 0.0f, panelSize.y / 2};
    }
}

void TutorialManager::Close() {
    if (curActivePanel) curActivePanel->setActive(false);
    if (tutorialPanel) tutorialPanel->setActive(false);
    tutorialRunning = false;
}

void TutorialManager::showPage(int index) {
    // The counter is one ahead of the index: index 0 gives "1/3".
    if (auto* counter = baseText ? baseText->getComponent<engine::Text>() : nullptr)
        counter->text = std::to_string(index + 1) + "/" + std::to_string(NO_OF_PANELS);
    curActivePanel = index < static_cast<int>(panelList.size()) ? panelList[static_cast<std::size_t>(index)] : nullptr;
    if (curActivePanel) curActivePanel->setActive(true);
}

void TutorialManager::update() {
    if (!tutorialRunning || !engine().input().pointerPressed()) return;
    if (curActivePanel) curActivePanel->setActive(false);
    curPanel += 1;
    // With three pages the third press takes curPanel from 2 to 3, which ends the tutorial instead
    // of showing a page.
    if (curPanel == NO_OF_PANELS) {
        if (tutorialPanel) tutorialPanel->setActive(false);
        if (UIController* ui = UIController::Instance()) ui->TutorialOver();
        // Cleared after TutorialOver returns, so nothing called from there may start the tutorial
        // again.
        tutorialRunning = false;
        return;
    }
    showPage(curPanel);
}
