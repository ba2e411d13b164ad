/*
 * Lays out a card from makeDialog and fills in the references of its DialogReborn: the ring, the
 * seconds text and both buttons. The component sits on the card's parent, the object that is shown
 * and hidden. Both buttons are built with empty click handlers, so this code gives them no action
 * of its own.
 */
#include "app/ContinueDialogBuilder.h"

#include "app/DialogKit.h"
#include "app/SceneKit.h"
#include "app/art/ArtNames.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/DialogReborn.h"

namespace app {

namespace {

constexpr engine::Vec2 kRingPos{0, 90};
constexpr engine::Color kRingTrack{0.9f, 0.9f, 0.92f, 1};
constexpr engine::Color kNoThanks{0.62f, 0.63f, 0.68f, 1};

}  // namespace

engine::SceneObject* buildContinueDialog(engine::Engine& engine) {
    auto* card = makeDialog(engine, "continueDialog", "CONTINUE?");
    auto* dialog = card->parent();
    // makeDialog has already hidden the dialog, so the component is added to an inactive object.
    auto* reborn = dialog->addComponent<DialogReborn>();

    // Track and ring share this size and kRingPos, so they cover each other exactly.
    const engine::Vec2 ringSize{art::kCountdownRing.width, art::kCountdownRing.height};
    // A pale full ring under the draining one shows how much time has gone.
    auto* track = makeObject(engine, "countdownTrack", card, kRingPos, ringSize);
    addImage(track, picture(engine, art::kCountdownRing.name), kRingTrack);
    auto* ring = makeObject(engine, "countdownRing", card, kRingPos, ringSize);
    reborn->_fillAmountCounter = addImage(ring, picture(engine, art::kCountdownRing.name), colors::kButton);
    // With a radial fill the amount is a share of the circle: 1 draws the whole ring, 0.5 half of
    // it.
    reborn->_fillAmountCounter->fillMethod = engine::FillMethod::Radial360;
    reborn->_fillAmountCounter->setFillAmount(1);
    reborn->_countdownText = makeText(engine, "countdownText", card, kRingPos, {200, 120}, "7",
                                      {.fontSize = 96, .color = colors::kInk});

    auto* yes = makePillButton(engine, "continueButton", card, {0, -110}, "Continue", [] {});
    reborn->_continueBtn = yes->getComponent<engine::Button>();
    auto* no = makePillButton(engine, "noThanksButton", card, {0, -230}, "No Thanks", [] {});
    no->getComponent<engine::Image>()->color = kNoThanks;
    reborn->_noThanksBtn = no->getComponent<engine::Button>();
    return dialog;
}

}  // namespace app
