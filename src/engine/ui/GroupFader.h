#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace engine {

// One alpha value multiplying the drawing of its object and all its children.
class GroupFader : public Component {
public:
    float alpha = 1.0f;
    std::string typeName() const override { return "GroupFader"; }
    // A copy with the same alpha.
    std::unique_ptr<Component> clone() const override {
        auto copy = std::make_unique<GroupFader>();
        copy->alpha = alpha;
        return copy;
    }
};

}  // namespace engine
