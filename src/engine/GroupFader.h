#pragma once

#include "engine/Component.h"

namespace engine {

// One alpha value multiplying the drawing of its object and all its children.
class GroupFader : public Component {
public:
    float alpha = 1.0f;
    std::string typeName() const override { return "GroupFader"; }
};

}  // namespace engine
