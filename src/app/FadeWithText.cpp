/*
 * Looks up its image on waking; without an image or a leader, update does nothing.
 */
#include "app/FadeWithText.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {

void FadeWithText::awake() { image_ = object().getComponent<engine::Image>(); }

void FadeWithText::update() {
    // Only alpha is written, so the image keeps its own red, green and blue.
    if (image_ && leader) image_->color.a = leader->color.a;
}

}  // namespace app
