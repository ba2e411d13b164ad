/*
 * Checks the pouring visuals in a loaded GameScene: the pitchers' tilt and water image, the
 * looping stream frames and the spill image. A test loads the scene, drives a component directly
 * or through a held pour, advances the scene's clock, then reads back rotations, active flags,
 * corners or fill amounts. The tests that call StartGame call markLaunchedBefore ahead of load.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "gameplay/FallAnimation.h"
#include "gameplay/FillAnimation.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameSceneFixture.h"
#include "gameplay/Pitcher.h"
#include "support/LogCapture.h"

namespace {

using testsupport::GameScene;

// One expected pose. The angle is (1 - level) * 90 degrees, negative for the hot pitcher: level
// 0.8 gives 18. The fills agree with 1 - atan(ratio * tan(angle)) / 90 degrees, so level 0.5 at
// ratio 2 gives 1 - 63.43 / 90, about 0.295.
struct PitcherCase {
    bool hot;
    float level;
    float ratio;
    float angle;
    float fill;
};

// Levels 1, 0.8, 0 and below 0; the pitcher object is 100 x 100 at scale 1 when it starts.
const PitcherCase kPitchers[] = {
    {true, 1.0f, 1, 0, 1},        {false, 1.0f, 1, 0, 1},     {true, 0.8f, 1, -18, 0.8f},
    {false, 0.8f, 1, 18, 0.8f},   {true, 0.0f, 1, -90, 0},    {false, 0.0f, 2, 90, 0},
    {true, 0.5f, 2, -45, 1.0f - std::atan(2.0f) * 57.29578f / 90.0f},
    {true, -0.2f, 1, -108, 1},    {false, -0.2f, 1, 108, 1},  // past flat; the fill clamps at full
};

TEST(Pitcher, AngleAndWaterFollowTheLevel) {
    for (const PitcherCase& c : kPitchers) {
        GameScene scene;
        scene.load();
        engine::SceneObject* obj = c.hot ? scene.hotPitcher : scene.coldPitcher;
        if (!c.hot) scene.coldHolder->setActive(true);
        // This frame lets the pitcher start at scale 1, which the area below relies on; the case's
        // ratio is applied only afterwards.
        scene.frames(1);
        const float area = 100.0f * 100.0f * 0.812f * 0.794f;
        // Inverts level = (0.8 * area - val) / area. The area is 6447.28, so level 0.8 needs val 0
        // and level 0 needs 5157.824.
        obj->getComponent<Pitcher>()->SetVal(c.level == 0 ? area * 0.8f : area * 0.8f - c.level * area);
        obj->localScale = {c.ratio, 1, 1};
        scene.frames(1);
        SCOPED_TRACE(testing::Message() << "hot " << c.hot << " level " << c.level);
        EXPECT_NEAR(obj->localRotation.z, c.angle, 1e-3f);
        EXPECT_NEAR(obj->child(0)->getComponent<engine::Image>()->fillAmount(), c.fill, 1e-5f);
    }
}

TEST(Pitcher, PourEmptiesTheHotPitcherAtPitcherSpeed) {
    GameScene scene;
    scene.markLaunchedBefore();
    scene.load();
    scene.gm->StartGame();
    scene.seconds(1.0);
    scene.gm->currentContainer->area = 100000;
    scene.holdTicks(10);
    const float area = 100.0f * 100.0f * 0.812f * 0.794f;
    // Ten ticks pour 900 * 1.1 = 990 units, which leaves (5157.824 - 990) / 6447.28, about 0.646.
    EXPECT_NEAR(scene.hotPitcher->getComponent<Pitcher>()->level(), (area * 0.8f - 900.0f * 1.1f) / area, 1e-6f);
}

// Index of the one frame on show, -1 when none.
int shown(const std::vector<engine::SceneObject*>& frames) {
    // A second active frame turns the result into -2, and it stays there, so overlapping frames
    // match no expected index.
    int on = -1;
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i]->activeSelf()) on = on == -1 ? static_cast<int>(i) : -2;
    return on;
}

TEST(FallAnimation, FramesLoopAndResumeAfterAStop) {
    GameScene scene;
    scene.markLaunchedBefore();
    scene.load();  // the stream's 0.1-s call starts with the first frame (t = 0.01)
    scene.gm->StartGame();
    auto* stream = scene.hotHolder->getComponent<FallAnimation>();
    stream->StartAnimation();
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        scene.seconds(0.1);
        seen.push_back(shown(scene.hotFrames));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1, 2}));
    stream->StopAnimation();
    EXPECT_EQ(shown(scene.hotFrames), -1);
    scene.seconds(0.3);
    EXPECT_EQ(shown(scene.hotFrames), -1);
    stream->StartAnimation();
    EXPECT_EQ(shown(scene.hotFrames), -1);  // hidden until the next step
    scene.seconds(0.1);
    // The last frame shown before the stop was 2, so the loop goes on with 0.
    EXPECT_EQ(shown(scene.hotFrames), 0);
}

TEST(FallAnimation, StreamEndsAtTheBottomOfTheLiquidSpace) {
    GameScene scene;
    scene.markLaunchedBefore();
    scene.load();
    scene.gm->StartGame();
    const Container& glass = *scene.gm->currentContainer;
    scene.hotHolder->getComponent<FallAnimation>()->StartAnimation();
    const auto corners = glass.glassObject->worldCorners();
    // Corners 0 and 2 are diagonal, so their y distance is the glass height. With height 100 and
    // ratio 0.9 the stream would end 10 above the bottom edge.
    const float end = corners[0].y + std::fabs(corners[0].y - corners[2].y) * (1.0f - glass.actualHeightRatio);
    for (engine::SceneObject* frame : scene.hotFrames) {
        EXPECT_NEAR(frame->worldCorners()[3].y, end, 1e-2f);
        // A changed y scale shows that the frame was stretched to reach that end, not merely found
        // there.
        EXPECT_NE(frame->localScale.y, 1.0f);
    }
}

TEST(FillAnimation, SpillFillsOverOneSecondAndStaysJustUnderFull) {
    GameScene scene;
    scene.load();
    engine::SceneObject* spill = scene.glasses[0]->child(3);
    auto* image = spill->getComponent<engine::Image>();
    image->setFillAmount(0);
    testsupport::LogCapture log;
    spill->getComponent<FillAnimation>()->Animate();
    EXPECT_TRUE(spill->activeSelf());
    EXPECT_EQ(log.count(engine::LogLevel::Info, "Animation is happening"), 1);
    scene.seconds(0.5);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-4f);
    scene.seconds(0.49);
    EXPECT_NEAR(image->fillAmount(), 0.99f, 1e-4f);
    scene.seconds(0.5);
    // Without a cap, 1.49 seconds at this rate would overshoot 1; the range accepts any stop from
    // 0.99 to just below full.
    EXPECT_GE(image->fillAmount(), 0.99f);
    EXPECT_LT(image->fillAmount(), 1.0f);
}

}  // namespace
