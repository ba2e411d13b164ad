#include "app/Scenes.h"

#include "app/GameScene.h"
#include "app/LogoScene.h"
#include "engine/Engine.h"

namespace app {

void registerScenes(engine::Engine& engine) {
    engine.registerScene(kLogoSceneIndex, kLogoSceneName, buildLogoScene);
    engine.registerScene(kGameSceneIndex, kGameSceneName, buildGameScene);
}

}  // namespace app
