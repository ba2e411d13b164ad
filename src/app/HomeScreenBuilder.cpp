/*
 * Builds the home screen under homePanel: Play in its own menu object, the title and best score, a
 * row of five round buttons and the promotion. The buttons' callbacks call straight into
 * UIController, and the same controller gets pointers to the parts it changes later. The menu must
 * be built first, because homePanel's child 0 has to be the object that holds Play.
 */
#include "app/HomeScreenBuilder.h"

#include "app/AnimationClips.h"
#include "app/PromotionBuilder.h"
#include "app/SceneKit.h"
#include "app/SceneLayout.h"
#include "app/art/ArtNames.h"
#include "engine/Engine.h"
#include "engine/time/AnimationPlayer.h"
#include "engine/ui/Image.h"
#include "ui/Rotater.h"
#include "ui/UIController.h"

namespace app {

namespace {

using layout::kHomeButtonSize;

// A round button of the home row with its icon.
engine::SceneObject* rowButton(engine::Engine& engine, engine::SceneObject* parent, const char* name, int slot,
                               const char* icon, std::function<void()> onClick) {
    // Slot 2 is the middle of the row, so slots 0 to 4 spread evenly about the centre. With a step
    // of 130 they stand at -260, -130, 0, 130 and 260.
    engine::Vec2 pos{static_cast<float>(slot - 2) * layout::kHomeRowStep, layout::kHomeRowY};
    auto* b = makeButton(engine, name, parent, pos, {kHomeButtonSize, kHomeButtonSize},
                         picture(engine, art::kButtonRound.name), colors::kButton, std::move(onClick));
    // buildRow reads the sound button's icon back as child 0, so nothing may be added to the
    // button before it.
    addIcon(engine, b, icon, {kHomeButtonSize * 0.5f, kHomeButtonSize * 0.5f}, engine::Color::white());
    return b;
}

void buildMenu(engine::Engine& engine, engine::SceneObject* home, UIController& ui) {
    // Without size and at the centre of homePanel, the menu leaves Play's position as if it were
    // placed on the panel itself, while letting it be shown and hidden apart from the rest.
    auto* menu = makeObject(engine, clips::kHomeMenu, home, {0, 0}, {0, 0});
    // The callback holds the controller by reference, so the controller must outlive the button.
    // It sits on the scene's GameController object.
    auto* play = makeButton(engine, "buttonPlay", menu, layout::kPlayPos, {layout::kPlaySize, layout::kPlaySize},
                            picture(engine, art::kButtonRound.name), colors::kButton, [&ui] { ui.Play(); });
    addIcon(engine, play, art::kIconPlay.name, {layout::kPlaySize * 0.5f, layout::kPlaySize * 0.5f},
            engine::Color::white());
}

void buildBest(engine::Engine& engine, engine::SceneObject* home, UIController& ui) {
    auto* title = makeObject(engine, "title", home, layout::kTitlePos, {600, 200});
    addImage(title, picture(engine, art::kTitle.name), engine::Color::white());
    // A gentle rocking keeps the home screen alive.
    title->addComponent<Rotater>()->maxAngle = 4;
    ui.title = title;
    ui.highScoreTitle = makeText(engine, "highScoreTitle", home, {0, 250}, {400, 60}, "BEST SCORE",
                                 {.fontSize = 40, .color = colors::kInk});
    // The zero only holds the place until a controller writes the stored record.
    ui.highScore = makeText(engine, "highScore", home, {0, 168}, {400, 100}, "0",
                            {.fontSize = 88, .color = colors::kInk});
}

void buildRow(engine::Engine& engine, engine::SceneObject* home, UIController& ui) {
    ui.buttonSound = rowButton(engine, home, "buttonSound", 0, art::kIconSoundOn.name, [&ui] { ui.SoundFunc(); });
    // The icon of the sound button is the one the controller swaps.
    ui.soundOff = ui.buttonSound->child(0);
    // The object keeps this name whichever icon it shows, and it starts with the sound-on picture.
    ui.soundOff->setName("soundOff");
    ui.buttonHelp = rowButton(engine, home, "buttonHelp", 1, art::kIconHelp.name, [&ui] { ui.Help(); });
    ui.buttonShare = rowButton(engine, home, "buttonShare", 2, art::kIconShare.name, [&ui] { ui.ClickShare(); });
    ui.buttonLeaderboard =
        rowButton(engine, home, "buttonLeaderboard", 3, art::kIconLeaderboard.name, [&ui] { ui.LeaderBoard(); });
    ui.buttonMoreGames =
        rowButton(engine, home, "buttonMoreGames", 4, art::kIconMoreGames.name, [&ui] { ui.ClickMoreGames(); });
    // Both pictures are fetched now, so switching the sound only has to change the icon's picture.
    ui.spriteSoundOn = picture(engine, art::kIconSoundOn.name);
    ui.spriteSoundOff = picture(engine, art::kIconSoundOff.name);
}

}  // namespace

engine::SceneObject* buildHomeScreen(engine::Engine& engine, UIController& ui) {
    auto* home = makeObject(engine, "homePanel", nullptr, {0, 0}, layout::kCanvas);
    auto* player = home->addComponent<engine::AnimationPlayer>();
    player->addClip(clips::homePanelAnimationHomeToGame());
    player->addClip(clips::homePanelAnimationGameToHome());
    player->addClip(clips::restartGame());
    ui.homePanel = home;

    // Keep this first: a sibling built before it would take index 0 from the menu.
    buildMenu(engine, home, ui);
    buildBest(engine, home, ui);
    buildRow(engine, home, ui);
    buildPromotion(engine, home, ui);
    return home;
}

}  // namespace app
