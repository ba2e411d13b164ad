#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Input;

// Immediate-mode interface for the onGui pass: controls are declared each
// frame in screen pixels (origin top left, y down) and drawn on top of the scene.
class Gui {
public:
    struct Item {
        Rect rect;  // x, y of the top left corner, in screen pixels
        std::string label;
        bool isButton;
    };

    // A button; true in the frame in which the pointer went down on it.
    bool button(Rect rect, const std::string& label);
    // A text label.
    void label(Rect rect, const std::string& text);

    // What was declared in the last pass, for drawing.
    const std::vector<Item>& items() const { return items_; }
    // Starts a pass: clears the items and reads the pointer.
    void beginPass(const Input& input, Vec2 screenSize);

private:
    std::vector<Item> items_;
    bool pressed_ = false;
    Vec2 pointer_{};  // screen pixels
};

}  // namespace engine
