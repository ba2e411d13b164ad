/*
 * Builds the tutorial from a constant table, one hidden page per row with a picture above its
 * caption. The panel is hidden too, so a page becomes visible only when both it and the panel are
 * active. The tutorial object receives the panel, the pages, the pictures and the counter; no page
 * is switched on here.
 */
#include "app/DialogBuilders.h"

#include <array>
#include <string>

#include "app/DialogKit.h"
#include "app/SceneKit.h"
#include "app/SceneLayout.h"
#include "app/art/ArtNames.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "ui/TutorialManager.h"

namespace app {

namespace {

// Both pointers refer to constant strings, so a page owns nothing and the table can be constexpr.
struct TutorialPage {
    const char* picture;
    const char* caption;
};

// Three pages, a few words each: hold hot, hold cold, hit the mix and the brim.
constexpr std::array<TutorialPage, 3> kPages{{
    {art::kTutorialHoldHot.name, "Hold to pour hot water."},
    {art::kTutorialHoldCold.name, "Lift, then hold again\nto pour cold water."},
    {art::kTutorialLift.name, "Lift to finish.\nMatch the mix, fill to the top!"},
}};

constexpr engine::Vec2 kPageSize{600, 900};

}  // namespace

engine::SceneObject* buildTutorial(engine::Engine& engine, TutorialManager& tutorial) {
    auto* panel = makeObject(engine, "tutorialPanel", nullptr, {0, 0}, layout::kCanvas);
    // Opaque, so the page reads cleanly; catches every press, so that a tap
    // turns the page and reaches nothing below.
    addImage(panel, nullptr, {1, 0.99f, 0.97f, 1}, true);
    tutorial.tutorialPanel = panel;
    makeText(engine, "tutorialTitle", panel, {0, 540}, {700, 90}, "HOW TO PLAY",
             {.fontSize = 64, .color = colors::kInk});

    for (std::size_t i = 0; i < kPages.size(); ++i) {
        // Names count from 1 and the lists from 0: if the lists start empty, tutorialPage1 is
        // panelList[0].
        const std::string n = std::to_string(i + 1);
        auto* page = makeObject(engine, "tutorialPage" + n, panel, {0, 20}, kPageSize);
        auto* pic = makeObject(engine, "tutorialImage" + n, page, {0, 110}, {kPageSize.x, layout::kCanvas.y / 2});
        addImage(pic, picture(engine, kPages[i].picture), engine::Color::white());
        // With centred pivots the caption spans y from -410 to -250, inside a page whose lower
        // edge is at -450.
        makeText(engine, "tutorialCaption" + n, page, {0, -330}, {kPageSize.x, 160}, kPages[i].caption,
                 {.fontSize = 42, .color = colors::kInk});
        page->setActive(false);
        // Page and picture are appended in the same turn, so equal indexes in the two lists belong
        // together.
        tutorial.panelList.push_back(page);
        tutorial.tutorialImages.push_back(pic);
    }
    // The 3 in this starting text is a literal that matches the size of kPages and does not follow
    // it.
    auto* counter = makeText(engine, "baseText", panel, {0, -500}, {300, 70}, "1/3",
                             {.fontSize = 48, .color = colors::kInk});
    tutorial.baseText = &counter->object();
    makeText(engine, "tutorialHint", panel, {0, -570}, {600, 50}, "Tap to continue",
             {.fontSize = 30, .color = {0.4f, 0.4f, 0.45f, 1}});
    panel->setActive(false);
    return panel;
}

}  // namespace app
