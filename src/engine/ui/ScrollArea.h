#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;

// A viewport that scrolls a taller content object up and down. Put it on the
// viewing object (give that a RectMask so the content is cut to it) and set
// content, a child whose top edge is held at the viewport's top, moved up by
// the scroll offset. The offset stays between 0 (top) and the content's height
// less the viewport's, so nothing scrolls while the content fits.
// On the desktop: the mouse wheel over the viewport, a drag that starts on it,
// and the Up and Down keys (repeating while held) scroll it.
class ScrollArea : public Component {
public:
    // The object that scrolls.
    Ref<SceneObject> content;
    // Optional thin bar beside the viewport: sized and moved to show the visible
    // part, shown only while there is something to scroll.
    Ref<SceneObject> scrollbar;
    // Units scrolled per wheel notch and per key press.
    float wheelStep = 80;
    float keyStep = 120;

    // Offset from the top, in units.
    float offset() const { return offset_; }
    // The largest offset the content allows now.
    float maxOffset() const;
    // Scrolls to an offset (kept in range).
    void scrollTo(float offset);

    std::string typeName() const override { return "ScrollArea"; }

protected:
    // Shown (again): back at the top, no drag going on.
    void onEnable() override;
    // A press on the viewport starts a drag.
    void onPointerDown() override;
    bool wantsPointer() const override { return true; }
    // Follows the drag, the wheel and the arrow keys.
    void update() override;
    bool wantsLateUpdate() const override { return true; }
    // Keeps the offset in range for this frame's content and places it.
    void lateUpdate() override;

private:
    float pointerY() const;
    void scrollByKeys();
    void place();
    void placeScrollbar();

    float offset_ = 0;
    bool dragging_ = false;
    float dragY_ = 0;
    double keyRepeatAt_ = 0;
};

}  // namespace engine
