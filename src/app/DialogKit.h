#pragma once

#include <functional>

#include "app/SceneLayout.h"
#include "engine/base/Math.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine
class DialogAnimation;

// The parts every modal dialog of the game is made of.
namespace app {

// A hidden modal dialog named name: a full-screen dimmer that takes every press,
// with a card (panelDialog) at the centre and title at its top. Returns the card;
// its parent (named name) is the object to show and hide.
engine::SceneObject* makeDialog(engine::Engine& engine, const char* name, const char* title);

// Gives a dialog (the object makeDialog returned the card of) its grow-and-fade
// entrance each time it is shown; Dismiss on the result plays the exit and hides it.
DialogAnimation* animateDialog(engine::SceneObject* dialog);

// A pill button with a white label on it (of fontSize), of the standard size unless told.
engine::SceneObject* makePillButton(engine::Engine& engine, const char* name, engine::SceneObject* parent,
                                    engine::Vec2 pos, const char* label, std::function<void()> onClick,
                                    engine::Vec2 size = layout::kPillButtonSize, float fontSize = 40);

}  // namespace app
