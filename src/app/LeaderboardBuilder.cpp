/*
 * Builds the leaderboard dialog and the name dialog, along with the HighScores object. The
 * leaderboard comes first, since the name dialog copies ui.leaderPanal and ui.leaderContent, and
 * its pointer to the name dialog is filled in afterwards. Inside the leaderboard, a masked
 * viewport holds the list's content, and leaderBoardUIControl gets a row template, a score line
 * and a loading line to work with. Visible parts hang on the card, while the dialogs' own
 * components sit on its parent, the panel.
 */
#include "app/LeaderboardBuilder.h"

#include "app/DialogKit.h"
#include "app/EmptyListNote.h"
#include "app/SceneKit.h"
#include "app/art/ArtNames.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/VerticalLayout.h"
#include "scores/ButtonParseLeaderBoard.h"
#include "scores/HighScores.h"
#include "scores/cellScript.h"
#include "scores/leaderBoardUIControl.h"
#include "scores/parseLoginScript.h"
#include "ui/UIController.h"

namespace app {

namespace {

// The list's window on the card, between the best-score line and the buttons.
constexpr engine::Vec2 kViewportPos{0, 12};
// Centred at y 12, the window runs from -188 to 212. The score line above starts at 215 and the
// loading line below ends at -198, so a taller window needs both moved.
constexpr engine::Vec2 kViewportSize{590, 400};
// One row; five and a half fit in the window, so a longer list shows that it goes on.
constexpr float kRowHeight = 72;
// Leaves 15 free at each side of the window. The right edge of a row is at 280 and the scrollbar
// starts at 285, so the bar does not cover a score.
constexpr float kRowWidth = 560;
constexpr engine::Color kWell{0.95f, 0.94f, 0.96f, 1};
constexpr engine::Color kRowFace{1.0f, 0.93f, 0.84f, 1};
constexpr engine::Color kScoreInk{0.85f, 0.36f, 0.12f, 1};
constexpr engine::Color kQuiet{0.45f, 0.45f, 0.5f, 1};
// At x -148 and 148, two buttons of this width leave a gap of 16 between them.
constexpr engine::Vec2 kButtonSize{280, 90};

// The row template: a soft band with the name on the left and the score on the right.
// It sits active under a hidden holder, so that its copies come out shown.
engine::SceneObject* buildRowTemplate(engine::Engine& engine, engine::SceneObject* card) {
    auto* holder = makeObject(engine, "leaderTemplates", card, {0, 0}, {0, 0});
    auto* row = makeObject(engine, "leaderCell", holder, {0, 0}, {kRowWidth, kRowHeight});
    // The band is 10 lower than its row, which leaves 5 above and below it and so a gap of 10
    // between neighbouring bands.
    auto* band = makeObject(engine, "leaderCellBand", row, {0, 0}, {kRowWidth, kRowHeight - 10});
    addImage(band, picture(engine, art::kButtonPill.name), kRowFace);
    auto* cell = row->addComponent<cellScript>();
    // The name box runs from -255 to 65 and the score box from 70 to 250, so widening either one
    // makes them overlap.
    cell->playerNameText = makeText(engine, "playerNameText", row, {-95, 0}, {320, 56}, "",
                                    {.fontSize = 32, .color = colors::kInk, .align = engine::TextAlign::Left});
    cell->playerScoreText = makeText(engine, "playerScoreText", row, {160, 0}, {180, 56}, "",
                                     {.fontSize = 32, .color = kScoreInk, .align = engine::TextAlign::Right});
    // Long names and scores shrink onto their one line, and are cut at its end beyond that.
    cell->playerNameText->minFontSize = 20;
    cell->playerScoreText->minFontSize = 22;
    // Names come from other players: shown as typed, never read as colour markup.
    cell->playerNameText->richText = false;
    holder->setActive(false);
    return row;
}

// The scrolling window and the list inside it.
leaderBoardUIControl* buildList(engine::Engine& engine, engine::SceneObject* card, UIController& ui) {
    auto* viewport = makeObject(engine, "leaderScroll", card, kViewportPos, kViewportSize);
    addImage(viewport, nullptr, kWell);
    viewport->addComponent<engine::RectMask>();
    auto* scroll = viewport->addComponent<engine::ScrollArea>();
    // One key press scrolls by exactly one row.
    scroll->keyStep = kRowHeight;

    auto* content = makeObject(engine, "leaderContent", viewport, {0, 0}, {0, 0});
    // With the pivot on the top edge, the content grows downwards as rows are added and its first
    // row keeps its place.
    content->pivot = {0.5f, 1.0f};
    content->addComponent<engine::VerticalLayout>();
    auto* list = content->addComponent<leaderBoardUIControl>();
    // Must match the template's height, which comes from the same constant.
    list->cellHeight = kRowHeight;
    scroll->content = content;

    auto* bar = makeObject(engine, "leaderScrollbar", viewport, {kViewportSize.x / 2 - 7, 0}, {6, 40});
    addImage(bar, nullptr, {0.3f, 0.3f, 0.35f, 0.45f});
    bar->setActive(false);
    scroll->scrollbar = bar;

    auto* empty = makeText(engine, "leaderEmpty", viewport, {0, 0}, {kViewportSize.x - 40, 120},
                           "No scores yet.\nPlay a game and be the first!", {.fontSize = 30, .color = kQuiet});
    empty->object().setActive(false);
    // The note gets its list here, but its waiting object only in buildLeaderPanel, because the
    // loading line does not exist yet.
    auto* note = viewport->addComponent<EmptyListNote>();
    note->list = content;
    note->note = &empty->object();
    ui.leaderContent = content;
    return list;
}

ButtonParseLeaderBoard* buildLeaderPanel(engine::Engine& engine, UIController& ui) {
    auto* card = makeDialog(engine, "leaderPanal", "LEADERBOARD");
    // makeDialog returns the card. Its parent is the whole dialog, which is what gets animated,
    // and what ui.leaderPanal and the name dialog refer to.
    auto* panel = card->parent();
    animateDialog(panel);
    auto* list = buildList(engine, card, ui);
    list->scoreText = makeText(engine, "leaderScoreText", card, {0, 240}, {600, 50}, "",
                               {.fontSize = 32, .color = colors::kInk});
    auto* hud = makeText(engine, "leaderHUD", card, {0, -218}, {600, 40}, "Loading scores...",
                         {.fontSize = 26, .color = kQuiet});
    list->HUD = &hud->object();
    // Finds the note that buildList put on the viewport, so buildList has to run before this line;
    // the result is used without a null check. The note and the list share one loading object.
    panel->getComponentInChildren<EmptyListNote>()->waiting = list->HUD;
    list->cell = buildRowTemplate(engine, card);

    auto* buttons = panel->addComponent<ButtonParseLeaderBoard>();
    // The callbacks below capture this component's pointer by value. It lives on the panel above
    // both buttons, so it is there as long as they are.
    buttons->leaderPanal = panel;
    makePillButton(engine, "leaderChangeName", card, {-148, -300}, "CHANGE NAME",
                   [buttons] { buttons->OnClicked(); }, kButtonSize, 28);
    makePillButton(engine, "leaderClose", card, {148, -300}, "CLOSE", [buttons] { buttons->hideLeaderBoard(); },
                   kButtonSize, 36);
    // Must be set before buildNamePanel runs, which copies it.
    ui.leaderPanal = panel;
    return buttons;
}

void buildNamePanel(engine::Engine& engine, UIController& ui) {
    auto* card = makeDialog(engine, "firstPanel", "YOUR NAME");
    auto* panel = card->parent();
    animateDialog(panel);
    auto* login = panel->addComponent<parseLoginScript>();
    makeText(engine, "nameHint", card, {0, 210}, {560, 50}, "Your name on the leaderboard",
             {.fontSize = 30, .color = kQuiet});
    auto* field = makeObject(engine, "nameInput", card, {0, 110}, {520, 100});
    // A pale well, so the field shows on the white card.
    addImage(field, nullptr, {0.93f, 0.93f, 0.95f, 1}, true);
    login->nameInput = field->addComponent<engine::InputField>();
    // The field takes its limit from HighScores, so what can be typed and what the scores accept
    // share one constant.
    login->nameInput->characterLimit = static_cast<int>(HighScores::kMaxNameUnits);
    login->nameInput->placeholder = "Your name";
    login->nameInput->onSubmit = [login] { login->setFirstPlay(); };  // Return, as the OK button
    // The login script holds the scene objects of these two lines rather than their texts, hence
    // the address of object().
    login->HUD = &makeText(engine, "loginHUD", card, {0, -20}, {600, 60}, "Saving...",
                           {.fontSize = 36, .color = colors::kInk})->object();
    login->status = &makeText(engine, "loginStatus", card, {0, -90}, {600, 60}, "",
                              {.fontSize = 32, .color = colors::kInk})->object();
    login->button = makePillButton(engine, "loginButton", card, {0, -220}, "OK", [login] { login->setFirstPlay(); });
    // Plain copies of the pointers, taken once: a leaderboard built after this point would not
    // reach the login script.
    login->leaderPanal = ui.leaderPanal;
    login->leaderContent = ui.leaderContent;
    ui.firstPanel = panel;
}

}  // namespace

void buildLeaderboardPanels(engine::Engine& engine, UIController& ui) {
    makeObject(engine, "HighScores", nullptr, {0, 0}, {0, 0})->addComponent<HighScores>();
    ButtonParseLeaderBoard* buttons = buildLeaderPanel(engine, ui);
    buildNamePanel(engine, ui);
    // The two dialogs refer to each other, so whichever is built first lacks one pointer. It is
    // completed here, when both exist.
    buttons->firstPlayPanal = ui.firstPanel;
}

}  // namespace app
