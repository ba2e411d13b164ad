#pragma once

#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

// Shows a note in an empty list once the list has arrived: while the waiting
// indicator is hidden and the list object has no rows.
class EmptyListNote : public engine::Component {
public:
    // The list object whose children are the rows.
    engine::SceneObject* list = nullptr;
    // The waiting indicator.
    engine::SceneObject* waiting = nullptr;
    // The note to show.
    engine::SceneObject* note = nullptr;

    std::string typeName() const override { return "EmptyListNote"; }

protected:
    void update() override;
};
