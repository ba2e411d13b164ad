#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Stacks the active children of its object from the top edge of its rectangle
// downwards, in child order, each by its own height (times its scale) plus
// spacing, centred across the rectangle. Runs as a late step, so children
// added or moved during a frame are in place before that frame is drawn.
class VerticalLayout : public Component {
public:
    // Gap between two children.
    float spacing = 0;

    // Places the children now.
    void arrange();

    std::string typeName() const override { return "VerticalLayout"; }

protected:
    bool wantsLateUpdate() const override { return true; }
    // Places the children after everything else in the frame has moved them.
    void lateUpdate() override { arrange(); }
};

}  // namespace engine
