#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Cuts its object's subtree to the object's rectangle: nothing of it is drawn
// outside, and presses outside the rectangle do not reach its children (a
// scrolled-away row cannot be hit). Axis-aligned: meant for unturned objects.
class RectMask : public Component {
public:
    std::string typeName() const override { return "RectMask"; }
};

// True when obj carries an enabled RectMask.
bool masksChildren(const SceneObject& obj);

}  // namespace engine
