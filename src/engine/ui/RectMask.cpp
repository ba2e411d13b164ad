/*
 * A missing mask and a disabled one both give false.
 */
#include "engine/ui/RectMask.h"

#include "engine/scene/SceneObject.h"

namespace engine {

bool masksChildren(const SceneObject& obj) {
    auto* mask = obj.getComponent<RectMask>();
    return mask && mask->enabled();
}

}  // namespace engine
