/*
 * Assembles the shared pieces of a dialog from SceneKit objects. makeDialog stacks a dimmer, a
 * card and a title; animateDialog then takes the dimmer, not the card, while makePillButton takes
 * any parent. Child names are derived from the given one: "continueDialog" yields
 * "continueDialogCard" and "continueDialogTitle".
 */
#include "app/DialogKit.h"

#include <string>

#include "app/SceneKit.h"
#include "app/SceneLayout.h"
#include "app/art/ArtNames.h"
#include "engine/Engine.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/Image.h"
#include "ui/DialogAnimation.h"

namespace app {

engine::SceneObject* makeDialog(engine::Engine& engine, const char* name, const char* title) {
    auto* dim = makeObject(engine, name, nullptr, {0, 0}, layout::kCanvas);
    addImage(dim, nullptr, {0, 0, 0, 0.35f}, true);
    auto* card = makeObject(engine, std::string(name) + "Card", dim, {0, 0}, layout::kDialogCardSize);
    addImage(card, picture(engine, art::kPanelDialog.name), engine::Color::white(), true);
    makeText(engine, std::string(name) + "Title", card, {0, 300}, {600, 80}, title,
             {.fontSize = 52, .color = colors::kInk});
    // Only the dimmer is switched off, so switching it on again brings the card and title back
    // with it.
    dim->setActive(false);
    return card;
}

DialogAnimation* animateDialog(engine::SceneObject* dialog) {
    // The fader comes first: the animation takes it when it wakes.
    dialog->addComponent<engine::GroupFader>();
    return dialog->addComponent<DialogAnimation>();
}

engine::SceneObject* makePillButton(engine::Engine& engine, const char* name, engine::SceneObject* parent,
                                    engine::Vec2 pos, const char* label, std::function<void()> onClick,
                                    engine::Vec2 size, float fontSize) {
    auto* b = makeButton(engine, name, parent, pos, size, picture(engine, art::kButtonPill.name), colors::kButton,
                         std::move(onClick));
    // The label box leaves 10 units free on each side: a button 300 wide gets a box 280 wide.
    makeText(engine, std::string(name) + "Label", b, {0, 0}, {size.x - 20, 80}, label,
             {.fontSize = fontSize, .color = engine::Color::white()});
    return b;
}

}  // namespace app
