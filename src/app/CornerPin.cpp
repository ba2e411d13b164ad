/*
 * Recomputes the local position on each update from the parent's pivot and size.
 */
#include "app/CornerPin.h"

#include "engine/scene/SceneObject.h"

void CornerPin::update() {
    const engine::SceneObject* parent = object().parent();
    if (!parent) return;
    // With a parent pivot of 0.5, a width of 600 and an inset of 10, x becomes 0.5 * 600 - 10 =
    // 290.
    object().localPosition.x = (1 - parent->pivot.x) * parent->size.x - inset.x;
    object().localPosition.y = (1 - parent->pivot.y) * parent->size.y - inset.y;
}
