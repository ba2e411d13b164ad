/*
 * Turns drags, the wheel and the arrow keys into one number, offset_, and derives the places of
 * content and bar from it. Input goes through scrollTo(), which clamps and places at once;
 * lateUpdate() does both again for the content's final height. Local y points up, so a larger
 * offset raises the content.
 */
#include "engine/ui/ScrollArea.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// A held arrow key starts repeating after this long, then repeats at this interval (unscaled seconds).
constexpr double kKeyRepeatDelay = 0.4;
constexpr double kKeyRepeatInterval = 0.08;
// The bar never gets shorter than this, so it stays easy to see.
constexpr float kMinThumb = 40;

bool inside(const SceneObject& obj, Vec2 local) {
    // The local origin is the pivot: with pivot.y 0.5 and height 200, y runs from -100 to 100.
    float x0 = -obj.pivot.x * obj.size.x, y0 = -obj.pivot.y * obj.size.y;
    return local.x >= x0 && local.x <= x0 + obj.size.x && local.y >= y0 && local.y <= y0 + obj.size.y;
}
}  // namespace

float ScrollArea::maxOffset() const {
    const SceneObject* c = content.get();
    if (!c) return 0;
    // Never below 0, which std::clamp needs for its upper bound.
    return std::max(0.0f, c->size.y * c->localScale.y - object().size.y);
}

void ScrollArea::scrollTo(float offset) {
    offset_ = std::clamp(offset, 0.0f, maxOffset());
    place();
}

float ScrollArea::pointerY() const { return object().worldToLocal(engine().input().pointerPosition()).y; }

void ScrollArea::onEnable() {
    dragging_ = false;
    scrollTo(0);
}

void ScrollArea::onPointerDown() {
    dragging_ = true;
    dragY_ = pointerY();
}

void ScrollArea::update() {
    Input& in = engine().input();
    if (dragging_ && !in.pointerHeld()) dragging_ = false;
    if (dragging_) {
        float y = pointerY();
        scrollTo(offset_ + (y - dragY_));  // the content follows the pointer
        // Updated even when the offset was clamped, so turning back at an end scrolls at once.
        dragY_ = y;
    }
    if (in.wheel() != 0 && inside(object(), object().worldToLocal(in.pointerPosition())))
        scrollTo(offset_ - in.wheel() * wheelStep);
    scrollByKeys();
}

void ScrollArea::scrollByKeys() {
    Input& in = engine().input();
    const int dir = (in.keyHeld(Key::Down) ? 1 : 0) - (in.keyHeld(Key::Up) ? 1 : 0);
    if (dir == 0) return;
    const double now = engine().clock().unscaledTime();
    // A press at time 10 scrolls at 10, then from 10.4 on about every 0.08 seconds, at most one
    // step a frame.
    if (in.keyDown(Key::Down) || in.keyDown(Key::Up)) {
        keyRepeatAt_ = now + kKeyRepeatDelay;
    } else if (now >= keyRepeatAt_) {
        keyRepeatAt_ = now + kKeyRepeatInterval;
    } else {
        return;
    }
    scrollTo(offset_ + static_cast<float>(dir) * keyStep);
}

void ScrollArea::lateUpdate() {
    // The content may have grown or shrunk during the frame.
    offset_ = std::clamp(offset_, 0.0f, maxOffset());
    place();
}

void ScrollArea::place() {
    if (SceneObject* c = content.get()) {
        const float top = (1 - object().pivot.y) * object().size.y;
        // With the viewport's top at 100, offset 0 and a content 500 high with pivot.y 0.5, y is
        // 100 - 250 = -150.
        c->localPosition.y = top + offset_ - (1 - c->pivot.y) * c->size.y * c->localScale.y;
    }
    placeScrollbar();
}

void ScrollArea::placeScrollbar() {
    SceneObject* bar = scrollbar.get();
    const SceneObject* c = content.get();
    if (!bar || !c) return;
    const float range = maxOffset();
    if (bar->activeSelf() != (range > 0)) bar->setActive(range > 0);
    // Also keeps the division by range below from dividing by zero.
    if (range <= 0) return;
    const float view = object().size.y;
    const float total = c->size.y * c->localScale.y;
    // A view of 200 on a total of 800 gives 50; on 2000 it gives 20, raised to 40.
    const float thumb = std::max(kMinThumb, view * view / total);
    bar->size.y = thumb;
    const float top = (1 - object().pivot.y) * view;
    const float travel = view - thumb;
    bar->localPosition.y = top - offset_ / range * travel - (1 - bar->pivot.y) * thumb;
}

}  // namespace engine
