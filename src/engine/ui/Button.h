#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// A clickable area: its object's rectangle. A click (press and release on it)
// runs its listeners in the order they were added.
class Button : public Component {
public:
    bool interactable = true;

    void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void removeAllListeners() { listeners_.clear(); }
    // Runs the listeners (when interactable).
    void click();
    std::size_t listenerCount() const { return listeners_.size(); }

    std::string typeName() const override { return "Button"; }

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
