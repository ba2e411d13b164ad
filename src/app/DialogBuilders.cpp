#include "app/DialogBuilders.h"

#include <array>
#include <string>

#include "app/DialogKit.h"
#include "app/SceneKit.h"
#include "app/SceneLayout.h"
#include "app/art/ArtNames.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "scores/leaderBoardUIControl.h"
#include "scores/parseLoginScript.h"
#include "ui/DialogAnimation.h"
#include "ui/TutorialManager.h"
#include "ui/UIController.h"

namespace app {

namespace {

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
        const std::string n = std::to_string(i + 1);
        auto* page = makeObject(engine, "tutorialPage" + n, panel, {0, 20}, kPageSize);
        auto* pic = makeObject(engine, "tutorialImage" + n, page, {0, 110}, {kPageSize.x, layout::kCanvas.y / 2});
        addImage(pic, picture(engine, kPages[i].picture), engine::Color::white());
        makeText(engine, "tutorialCaption" + n, page, {0, -330}, {kPageSize.x, 160}, kPages[i].caption,
                 {.fontSize = 42, .color = colors::kInk});
        page->setActive(false);
        tutorial.panelList.push_back(page);
        tutorial.tutorialImages.push_back(pic);
    }
    auto* counter = makeText(engine, "baseText", panel, {0, -500}, {300, 70}, "1/3",
                             {.fontSize = 48, .color = colors::kInk});
    tutorial.baseText = &counter->object();
    makeText(engine, "tutorialHint", panel, {0, -570}, {600, 50}, "Tap to continue",
             {.fontSize = 30, .color = {0.4f, 0.4f, 0.45f, 1}});
    panel->setActive(false);
    return panel;
}

namespace {

void buildLeaderPanel(engine::Engine& engine, UIController& ui) {
    auto* card = makeDialog(engine, "leaderPanal", "LEADERBOARD");
    auto* panel = card->parent();
    auto* animation = animateDialog(panel);
    auto* content = makeObject(engine, "leaderContent", card, {0, 60}, {600, 0});
    auto* list = content->addComponent<leaderBoardUIControl>();
    list->scoreText = makeText(engine, "leaderScoreText", card, {0, 230}, {600, 50}, "",
                               {.fontSize = 32, .color = colors::kInk});
    auto* hud = makeText(engine, "leaderHUD", card, {0, 60}, {600, 60}, "Loading...",
                         {.fontSize = 36, .color = colors::kInk});
    list->HUD = &hud->object();
    // The row template stays hidden; rows are copies of it.
    auto* cell = makeObject(engine, "leaderCell", card, {0, 0}, {600, list->cellHeight});
    makeText(engine, "playerNameText", cell, {-120, 0}, {340, 60}, "", {.fontSize = 34, .color = colors::kInk});
    makeText(engine, "playerScoreText", cell, {200, 0}, {180, 60}, "", {.fontSize = 34, .color = colors::kInk});
    cell->setActive(false);
    list->cell = cell;
    makePillButton(engine, "leaderClose", card, {0, -300}, "CLOSE", [animation] { animation->Dismiss(); });
    ui.leaderPanal = panel;
    ui.leaderContent = content;
}

void buildNamePanel(engine::Engine& engine, UIController& ui) {
    auto* card = makeDialog(engine, "firstPanel", "YOUR NAME");
    auto* panel = card->parent();
    auto* animation = animateDialog(panel);
    auto* login = panel->addComponent<parseLoginScript>();
    auto* field = makeObject(engine, "nameInput", card, {0, 120}, {520, 100});
    // A pale well, so the field shows on the white card.
    addImage(field, nullptr, {0.93f, 0.93f, 0.95f, 1}, true);
    login->nameInput = field->addComponent<engine::InputField>();
    login->nameInput->characterLimit = 20;
    login->HUD = &makeText(engine, "loginHUD", card, {0, -20}, {600, 60}, "Saving...",
                           {.fontSize = 36, .color = colors::kInk})->object();
    login->status = &makeText(engine, "loginStatus", card, {0, -90}, {600, 60}, "",
                              {.fontSize = 32, .color = colors::kInk})->object();
    // OK closes the name panel and opens the leaderboard panel.
    login->button = makePillButton(engine, "loginButton", card, {0, -220}, "OK", [animation, &ui] {
        animation->Dismiss();
        ui.leaderPanal->setActive(true);
    });
    login->leaderPanal = ui.leaderPanal;
    login->leaderContent = ui.leaderContent;
    ui.firstPanel = panel;
}

}  // namespace

void buildLeaderboardPanels(engine::Engine& engine, UIController& ui) {
    buildLeaderPanel(engine, ui);
    buildNamePanel(engine, ui);
}

}  // namespace app
