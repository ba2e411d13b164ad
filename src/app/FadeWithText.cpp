/*
 * Looks up the image once on waking, then copies only the leader's alpha, leaving the image's own
 * red, green and blue alone.
 */
#include "app/FadeWithText.h"

#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"

namespace app {

void FadeWithText::awake() { image_ = object().getComponent<engine::Image>(); }

void FadeWithText::update() {
    if (image_ && leader) image_->color.a = leader->color.a;
}

}  // namespace app
