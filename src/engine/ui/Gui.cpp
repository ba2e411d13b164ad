/*
 * Records the controls declared in a pass and tests buttons against the pointer read at its start.
 */
#include "engine/ui/Gui.h"

#include "engine/input/Input.h"

namespace engine {

void Gui::beginPass(const Input& input, Vec2 screenSize) {
    items_.clear();
    pressed_ = input.pointerPressed();
    Vec2 p = input.pointerPosition();
    // Input has its origin at the screen centre with y up: on 800 x 600, (100, 50) becomes (500,
    // 250).
    pointer_ = {p.x + screenSize.x / 2, screenSize.y / 2 - p.y};
}

bool Gui::button(Rect rect, const std::string& label) {
    items_.push_back({rect, label, true});
    return pressed_ && pointer_.x >= rect.x && pointer_.x <= rect.x + rect.width && pointer_.y >= rect.y &&
           pointer_.y <= rect.y + rect.height;
}

void Gui::label(Rect rect, const std::string& text) { items_.push_back({rect, text, false}); }

}  // namespace engine
