#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

// The three-page tutorial: a full-screen panel stepped through by taps. Its component
// switch is the per-frame tap handling that UIController turns off and on.
class TutorialManager : public engine::Component {
public:
    // Number of pages.
    static constexpr int NO_OF_PANELS = 3;

    // The live tutorial, nullptr when none.
    static TutorialManager* Instance() { return instance.get(); }

    // The full-screen tutorial panel.
    engine::SceneObject* tutorialPanel = nullptr;
    // The page counter (carries a Text).
    engine::SceneObject* baseText = nullptr;
    // The pages in order; at least NO_OF_PANELS.
    std::vector<engine::SceneObject*> panelList;
    // Pictures inside the pages, resized at each start.
    std::vector<engine::SceneObject*> tutorialImages;

    // Shows page 1 of 3 and waits for taps (works with the tap switch on or off).
    void StartTutorial();
    // Puts the tutorial away without starting a game (the back key over the home screen).
    void Close();
    // True while the tutorial waits for taps.
    bool running() const { return tutorialRunning; }
    // Index of the page on screen.
    int page() const { return curPanel; }

    std::string typeName() const override { return "TutorialManager"; }

protected:
    // Registers the tutorial; done on waking so that it holds while the tap switch is off.
    void awake() override;
    // The tap step: a press this frame turns the page or ends the tutorial.
    void update() override;

private:
    static inline engine::Ref<TutorialManager> instance;

    // Shows page index and the counter.
    void showPage(int index);

    engine::SceneObject* curActivePanel = nullptr;
    int curPanel = 0;
    bool tutorialRunning = false;
};
