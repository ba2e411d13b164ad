#include "app/PromotionBuilder.h"

#include "app/CornerPin.h"
#include "app/SceneKit.h"
#include "app/SceneLayout.h"
#include "app/art/ArtNames.h"
#include "engine/Engine.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/Image.h"
#include "foundation/AppSettings.h"
#include "foundation/SettingsTable.h"
#include "promote/PromoteBlock.h"
#include "promote/PromoteHelper.h"
#include "ui/DialogAnimation.h"
#include "ui/Rotater.h"
#include "ui/UIController.h"

namespace app {

namespace {

// Demo apps of the maker, for the headless game and demos (BUILT_IN_PROMOTION=demo): the pop-up
// shows them when neither the server nor the cache has a document.
constexpr const char* kDemoDocument = R"({
  "server_url": "built-in",
  "package_disable": "",
  "app_list": [
    {"name": "Bubble Bay", "platform": "android", "type": 1, "status": 1,
     "image_url_p": "bubblebay_p", "image_url_l": "bubblebay_l",
     "app_url": "market://details?id=com.tavrosoft.bubblebay", "package": "com.tavrosoft.bubblebay"},
    {"name": "Paper Kites", "platform": "android", "type": 1, "status": 1,
     "image_url_p": "paperkites_p", "image_url_l": "paperkites_l",
     "app_url": "market://details?id=com.tavrosoft.paperkites", "package": "com.tavrosoft.paperkites"},
    {"name": "Sprout Garden", "platform": "android", "type": 1, "status": 1,
     "image_url_p": "sproutgarden_p", "image_url_l": "sproutgarden_l",
     "app_url": "market://details?id=com.tavrosoft.sproutgarden", "package": "com.tavrosoft.sproutgarden"}
  ]
})";

// What a player's build carries: no app to promote, so the pop-up stays hidden.
constexpr const char* kEmptyDocument = R"({"server_url": "built-in", "package_disable": "", "app_list": []})";

// Right of Play, clear of the title, the best score and the row of buttons.
constexpr engine::Vec2 kIconPos{layout::kPlaySize / 2 + 165, layout::kPlayPos.y};
constexpr engine::Vec2 kIconTileSize{art::kPromoteIconFrame.width, art::kPromoteIconFrame.height};
constexpr engine::Vec2 kIconSize{124, 124};
// Side of the square close button; its cross takes half of that, 96 * 0.5 = 48.
constexpr float kCloseSize = 96;
// A portrait card's on-screen size before the pop-up fits it to the picture.
constexpr engine::Vec2 kPictureSize{640, 960};
constexpr engine::Color kShade{0.08f, 0.05f, 0.12f, 0.62f};

// A hidden full-screen shade that takes every press, holding a tappable picture
// with a close button pinned to its top-right corner.
engine::SceneObject* makePictureContainer(engine::Engine& engine, engine::SceneObject* parent,
                                          std::function<void()> onPicture, std::function<void()> onClose) {
    auto* container = makeObject(engine, "appImageContainer", parent, {0, 0}, layout::kCanvas);
    // addImage lets presses through by default, so the shade has to ask for them; otherwise a tap
    // beside the picture would reach the home screen's buttons.
    addImage(container, nullptr, kShade, true);
    // The sprite starts out null; the owning component gets this Image through pictureOf.
    auto* image = makeButton(engine, "appImage", container, {0, 0}, kPictureSize, nullptr, engine::Color::white(),
                             std::move(onPicture));
    // A child of the picture, not of the shade, so the corner it is pinned to is the picture's
    // own, whatever size that takes.
    auto* close = makeButton(engine, "closeImage", image, {0, 0}, {kCloseSize, kCloseSize},
                             picture(engine, art::kButtonRound.name), colors::kHot, std::move(onClose));
    addIcon(engine, close, art::kIconClose.name, {kCloseSize * 0.5f, kCloseSize * 0.5f}, engine::Color::white());
    close->addComponent<CornerPin>()->inset = {14, 14};
    // Only the container is hidden; the block or dialog above it stays active.
    container->setActive(false);
    return container;
}

// Finds the picture by the name makePictureContainer gave it, so the two strings must change
// together.
engine::Image* pictureOf(engine::SceneObject* container) {
    return container->find("appImage")->getComponent<engine::Image>();
}

// The root has no size and sits at the home object's origin, so the tile and the container are
// placed as if directly on the home screen. The tile is made before the container, so an opened
// picture is drawn over it.
void buildBlock(engine::Engine& engine, engine::SceneObject* home, UIController& ui) {
    auto* blockObject = makeObject(engine, "promoteBlock", home, {0, 0}, {0, 0});
    auto* block = blockObject->addComponent<PromoteBlock>();
    auto* tile = makeObject(engine, "appIconContainer", blockObject, kIconPos, kIconTileSize);
    addImage(tile, picture(engine, art::kPromoteIconFrame.name), engine::Color::white());
    tile->addComponent<Rotater>()->maxAngle = 5;
    auto* icon =
        makeButton(engine, "appIcon", tile, {0, 3}, kIconSize, nullptr, engine::Color::white(), [block] { block->ClickIcon(); });
    // The label's centre lies 22 below the tile's bottom edge; being 40 high, it spans from 2 to
    // 42 below that edge.
    makeText(engine, "appIconLabel", tile, {0, -kIconTileSize.y / 2 - 22}, {240, 40}, "NEW GAME",
             {.fontSize = 28, .color = colors::kInk});
    tile->setActive(false);
    auto* container = makePictureContainer(
        engine, blockObject, [block] { block->ClickImage(); }, [block] { block->ClickCloseImage(); });
    // The button callbacks already hold block, but they run only on a press, by which time these
    // references are set.
    block->appIconContainer = tile;
    block->appIcon = icon->getComponent<engine::Image>();
    block->appImageContainer = container;
    block->appImage = pictureOf(container);
    block->canvasObject = home;
    ui.promoteBlock = blockObject;
}

// Built like the block but with no icon: PromoteHelper answers the taps on the picture and on its
// close button. The fader and the animation sit on the dialog's root, above the shade, picture and
// button.
void buildPopUp(engine::Engine& engine, engine::SceneObject* home, UIController& ui) {
    // It grows and fades in each time the home screen returns.
    auto* dialog = makeObject(engine, "promoteDialog", home, {0, 0}, {0, 0});
    dialog->addComponent<engine::GroupFader>();
    dialog->addComponent<DialogAnimation>();
    auto* helper = dialog->addComponent<PromoteHelper>();
    auto* container = makePictureContainer(
        engine, dialog, [helper] { helper->ClickImage(); }, [helper] { helper->HidePromoteImage(); });
    helper->appImageContainer = container;
    helper->appImage = pictureOf(container);
    helper->canvasObject = home;
    ui.promoteDialog = dialog;
}

}  // namespace

void buildPromotion(engine::Engine& engine, engine::SceneObject* home, UIController& ui) {
    const bool demo = AppSettings::get(settings::BUILT_IN_PROMOTION) == "demo";
    engine.resources().addText(PromoteHelper::fileLocalName, demo ? kDemoDocument : kEmptyDocument);
    buildBlock(engine, home, ui);
    buildPopUp(engine, home, ui);
}

}  // namespace app
