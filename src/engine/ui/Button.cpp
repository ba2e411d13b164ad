#include "engine/ui/Button.h"

namespace engine {

void Button::click() {
    if (!interactable) return;
    auto copy = listeners_;  // a listener may add listeners
    for (auto& fn : copy) fn();
}

}  // namespace engine
