// The two scenes as the window registers them: what the logo scene does not need is made
// ready right before the game scene is first built.
#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "app/LogoScene.h"
#include "app/Scenes.h"
#include "app/art/Art.h"
#include "app/art/ArtNames.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"

namespace {

TEST(Scenes, TheStepBeforeTheGameSceneRunsOnceBeforeItsFirstBuild) {
    engine::Engine engine;
    int runs = 0;
    app::registerScenes(engine, [&](engine::Engine& e) {
        ++runs;
        registerArt(e.resources());
    });
    engine.loadScene(app::kLogoSceneIndex);
    EXPECT_EQ(runs, 0);
    engine.loadScene(app::kGameSceneIndex);
    EXPECT_EQ(runs, 1);
    // The scene was built with the pictures the step registered.
    engine::SceneObject* background = engine.findObject("background");
    ASSERT_NE(background, nullptr);
    ASSERT_NE(background->getComponent<engine::Image>(), nullptr);
    EXPECT_NE(background->getComponent<engine::Image>()->sprite, nullptr);
    engine.loadScene(app::kGameSceneIndex);
    EXPECT_EQ(runs, 1);
}

}  // namespace
