#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

// Keeps its object on the top-right corner of its parent's rectangle, however
// the parent is resized (a close button on a picture sized at run time).
class CornerPin : public engine::Component {
public:
    // How far the object's centre sits inside the corner, in canvas units.
    engine::Vec2 inset{10, 10};

    std::string typeName() const override { return "CornerPin"; }

protected:
    // Places the object for the parent's current size.
    void update() override;
};
