/*
 * Gives the engine a builder function for each scene; a caller's hook is wrapped into the game
 * scene's builder.
 */
#include "app/Scenes.h"

#include <utility>

#include "app/GameScene.h"
#include "app/LogoScene.h"
#include "engine/Engine.h"

namespace app {

void registerScenes(engine::Engine& engine, std::function<void(engine::Engine&)> beforeGameScene) {
    engine.registerScene(kLogoSceneIndex, kLogoSceneName, buildLogoScene);
    if (!beforeGameScene) {
        engine.registerScene(kGameSceneIndex, kGameSceneName, buildGameScene);
        return;
    }
    engine.registerScene(
        kGameSceneIndex, kGameSceneName,
        [before = std::move(beforeGameScene)](engine::Engine& e, engine::Scene& scene) mutable {
            // Emptied before the call, so a later rebuild skips the hook; this is why the lambda
            // is mutable.
            if (before) std::exchange(before, {})(e);
            buildGameScene(e, scene);
        });
}

}  // namespace app
