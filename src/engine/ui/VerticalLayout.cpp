/*
 * Walks down from the object's top edge, with used holding the heights and gaps passed so far.
 * Sizes are only read, so arranging again changes nothing.
 */
#include "engine/ui/VerticalLayout.h"

#include "engine/scene/SceneObject.h"

namespace engine {

void VerticalLayout::arrange() {
    SceneObject& self = object();
    const float top = (1 - self.pivot.y) * self.size.y;
    const float centreX = (0.5f - self.pivot.x) * self.size.x;
    float used = 0;
    for (const auto& owned : self.children()) {
        SceneObject& child = *owned;
        if (child.destroyed() || !child.activeSelf()) continue;
        const float height = child.size.y * child.localScale.y;
        const float width = child.size.x * child.localScale.x;
        child.localPosition.x = centreX - (0.5f - child.pivot.x) * width;
        // With top 100, spacing 10, heights 40 and 30 and pivots 0.5, y is 80, then 35.
        child.localPosition.y = top - used - (1 - child.pivot.y) * height;
        used += height + spacing;
    }
}

}  // namespace engine
