/*
 * Keeps the shown layers in one vector, the newest last, and searches it from the back so that the
 * newest layer answers first. Ids come from a counter that only goes up, so hiding an id twice
 * cannot remove a later layer.
 */
#include "engine/ui/Overlays.h"

#include <algorithm>

namespace engine {

int Overlays::show(OverlayLayer layer) {
    int id = nextId_++;
    const bool blocks = layer.blocksInput;
    layers_.emplace_back(id, std::move(layer));
    // Called once the layer is in the list, so the callback already sees blocking() as true.
    if (blocks && onBlockingShown_) onBlockingShown_();
    return id;
}

void Overlays::hide(int id) {
    std::erase_if(layers_, [id](const auto& l) { return l.first == id; });
}

bool Overlays::visible(int id) const {
    return std::any_of(layers_.begin(), layers_.end(), [id](const auto& l) { return l.first == id; });
}

bool Overlays::blocking() const {
    return std::any_of(layers_.begin(), layers_.end(), [](const auto& l) { return l.second.blocksInput; });
}

bool Overlays::handlePress(Vec2 p) {
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
        const OverlayLayer& layer = it->second;
        for (auto item = layer.items.rbegin(); item != layer.items.rend(); ++item)
            if (item->onClick && item->rect.contains(p)) {
                auto fn = item->onClick;  // the action may hide this layer
                fn();
                // Leave at once: the action may have changed layers_, which makes the iterators
                // invalid.
                return true;
            }
        if (layer.blocksInput) return true;
    }
    return false;
}

bool Overlays::click(const std::string& itemName) {
    // Blocking layers do not stop this search, unlike a press.
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it)
        for (auto& item : it->second.items)
            if (item.name == itemName && item.onClick) {
                auto fn = item.onClick;
                fn();
                return true;
            }
    return false;
}

}  // namespace engine
