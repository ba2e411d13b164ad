#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine
class UIController;

namespace app {

// Builds the cross-promotion on the home screen and registers the built-in
// "pconfig" document: promoteBlock (PromoteBlock: appIconContainer > appIcon,
// appImageContainer > appImage > closeImage), then promoteDialog (PromoteHelper:
// appImageContainer > appImage > closeImage), so that the pop-up covers the
// icon; an opened picture covers the whole home screen.
void buildPromotion(engine::Engine& engine, engine::SceneObject* home, UIController& ui);

}  // namespace app
