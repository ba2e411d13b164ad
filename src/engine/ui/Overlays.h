#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

// One box of an overlay: a filled rectangle with an optional text, clickable
// when it has an action. Rect is in canvas units (origin at the centre, y up;
// x, y name the lower left corner).
struct OverlayItem {
    std::string name;  // the driver's click finds items by name
    Rect rect;
    Color fill = Color::clear();
    std::string text;
    float fontSize = 36;
    Color textColor = Color::white();
    std::function<void()> onClick;
};

// Layers drawn above the scene by whoever draws it: what the platform shows
// outside the game (start-up cover, toasts, a full-screen advertisement).
struct OverlayLayer {
    std::string name;
    std::vector<OverlayItem> items;
    bool blocksInput = true;  // presses do not reach the scene below
};

class Overlays {
public:
    // Shows a layer above the others; returns its id.
    int show(OverlayLayer layer);
    // Removes a layer; unknown ids are ignored.
    void hide(int id);
    bool visible(int id) const;
    // Layers in drawing order.
    const std::vector<std::pair<int, OverlayLayer>>& layers() const { return layers_; }
    // A press at a canvas point: runs the action of the topmost item hit.
    // True when a layer took the press (an item with an action, or a blocking layer).
    bool handlePress(Vec2 p);
    // Runs the action of the item of that name; false when there is none.
    bool click(const std::string& itemName);
    // True while a layer that keeps presses from the scene is shown.
    bool blocking() const;
    // Called each time a layer that keeps presses from the scene is shown.
    void setOnBlockingShown(std::function<void()> fn) { onBlockingShown_ = std::move(fn); }

private:
    std::vector<std::pair<int, OverlayLayer>> layers_;
    int nextId_ = 1;
    std::function<void()> onBlockingShown_;
};

}  // namespace engine
