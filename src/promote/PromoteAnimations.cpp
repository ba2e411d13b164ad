/*
 * Animates a promotion picture's local scale through the engine's tweens.
 */
#include "promote/PromoteAnimations.h"

#include "engine/Engine.h"

namespace promote {

void growIn(engine::Engine& engine, engine::SceneObject& picture) {
    picture.localScale = {0, 0, 0};
    engine.tweens().scale(&picture, {1, 1, 1}, 0.8)->setEase(engine::Ease::OutBack);
}

void shrinkAndHide(engine::Engine& engine, engine::SceneObject& picture, engine::SceneObject* container) {
    // The container may be destroyed during the 0.4 s, so the callback holds a Ref and checks it
    // instead of keeping the raw pointer.
    engine::Ref<engine::SceneObject> hide(container);
    engine.tweens().scale(&picture, {0, 0, 0}, 0.4)->setEase(engine::Ease::InBack).onComplete([hide] {
        if (engine::SceneObject* c = hide.get()) c->setActive(false);
    });
}

}  // namespace promote
