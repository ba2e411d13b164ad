// Easing curves, tweens, sequences and animation clips.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/time/AnimationPlayer.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using engine::Ease;

// One sample of a curve: at the fraction t of the duration, the tween has covered the fraction
// expected of its way.
struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

TEST(Easing, CurvesPassThroughKnownPoints) {
    // OutQuad at 0.5 gives 1 - 0.5 * 0.5 = 0.75. The back curves leave the range from 0 to 1:
    // OutBack is already past its goal at 1.0877, and InBack mirrors it with -0.0877.
    const EasePoint points[] = {
        {Ease::Linear, 0.3f, 0.3f},      {Ease::OutQuad, 0.5f, 0.75f},     {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutCirc, 0.5f, 0.8660254f}, {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InBack, 0.5f, -0.0876975f}, {Ease::InOutQuad, 0.25f, 0.125f},
    };
    for (const auto& p : points) EXPECT_NEAR(engine::applyEase(p.ease, p.t), p.expected, 1e-5) << int(p.ease);
    // Whatever a curve does in between, it has to start at 0 and end at 1, or the object would
    // jump at the start or miss its target.
    for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::OutCirc, Ease::OutBounce, Ease::OutBack, Ease::InBack}) {
        EXPECT_NEAR(engine::applyEase(e, 0), 0, 1e-6);
        EXPECT_NEAR(engine::applyEase(e, 1), 1, 1e-6);
    }
}

TEST(Tween, MovesFromTheValueAtItsFirstUpdateWithTheDefaultEase) {
    engine::Engine eng;
    auto* obj = eng.createObject("o");
    obj->localPosition = {0, 0, 0};
    bool done = false;
    eng.tweens().localMoveX(obj, 100, 1.0)->onComplete([&] { done = true; });
    obj->localPosition.x = 20;  // the start is read at the first update, not at creation
    // Frame times are in nanoseconds, so this is half of the one-second tween.
    eng.runFrame(500'000'000);
    EXPECT_NEAR(obj->localPosition.x, 20 + 80 * 0.75f, 1e-3);  // OutQuad at one half
    EXPECT_FALSE(done);
    // The total is now 1.1 s. The tween stops exactly at 100 and does not run past it.
    eng.runFrame(600'000'000);
    EXPECT_FLOAT_EQ(obj->localPosition.x, 100);
    EXPECT_TRUE(done);
}

TEST(Tween, DiesWithItsTargetAndUnscaledTweensRunAtTimeScaleZero) {
    engine::Engine eng;
    auto* obj = eng.createObject("o");
    auto* img = obj->addComponent<engine::Image>();
    auto* group = eng.createObject("g")->addComponent<engine::GroupFader>();
    group->alpha = 0;
    bool completed = false;
    eng.tweens().fade(img, 0, 1.0)->onComplete([&] { completed = true; });
    // setUpdate(true) lets this tween ignore the time scale. Its 0.45 s end within the second
    // frame of 0.25 s.
    eng.tweens().fade(group, 1, 0.45)->setUpdate(true);
    eng.clock().setTimeScale(0);
    eng.runFrame(250'000'000);
    // Destroying the object drops the image's tween without calling onComplete.
    eng.destroy(obj);
    eng.runFrame(250'000'000);
    eng.runFrame(250'000'000);
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    // Both tweens are gone, one finished and one dropped with its target.
    EXPECT_EQ(eng.tweens().size(), 0u);
}

TEST(Tween, SequenceAppendsAndJoinsOnOneTimeline) {
    engine::Engine eng;
    auto* obj = eng.createObject("o");
    auto* img = obj->addComponent<engine::Image>();
    // Built step by step: scale over 1 s, fade joined to it over 0.5 s, then a move after both.
    auto s2 = eng.tweens().sequence();
    auto scale = eng.tweens().scale(obj, {2, 2, 1}, 1.0);
    // Linear replaces the default OutQuad, so the values below are plain proportions of the time.
    scale->setEase(Ease::Linear);
    auto fade = eng.tweens().fade(img, 0, 0.5);
    fade->setEase(Ease::Linear);
    auto move = eng.tweens().localMoveX(obj, 10, 1.0);
    move->setEase(Ease::Linear);
    // The scale runs from 0 to 1 s, the joined fade starts with it at 0, and the move starts at 1
    // s, which makes 2 s in all. After 0.25 s the scale is a quarter done (1.25) and the fade half
    // done (0.5).
    s2->append(scale).join(fade).append(move);
    EXPECT_DOUBLE_EQ(s2->duration(), 2.0);
    eng.runFrame(250'000'000);
    EXPECT_NEAR(obj->localScale.x, 1.25f, 1e-5);
    EXPECT_NEAR(img->color.a, 0.5f, 1e-5);
    eng.runFrame(1'000'000'000);  // leftover time passes on: 0.25 s into the move
    EXPECT_NEAR(obj->localScale.x, 2.0f, 1e-5);
    EXPECT_NEAR(obj->localPosition.x, 2.5f, 1e-4);
}

TEST(AnimationClip, PlaysByNameOverChildrenAndHoldsItsLastKeys) {
    engine::Engine eng;
    auto* panel = eng.createObject("panel");
    auto* label = eng.createObject("label", panel);
    auto* text = label->addComponent<engine::Text>();
    auto* player = panel->addComponent<engine::AnimationPlayer>();
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "scoreIncrease";
    // An empty path means the player's own object, and "label" names its child. Keys are pairs of
    // time and value.
    clip->tracks.push_back({"", engine::AnimProperty::ScaleXY, {{0, 1}, {0.2f, 1.5f}, {0.4f, 1}}});
    clip->tracks.push_back({"label", engine::AnimProperty::Alpha, {{0, 0}, {0.4f, 1}}});
    player->addClip(clip);
    EXPECT_FALSE(player->play("missing"));
    ASSERT_TRUE(player->play("scoreIncrease"));
    eng.runFrame(100'000'000);
    // 0.1 s is halfway between the keys at 0 and 0.2, so the scale is halfway from 1 to 1.5. For
    // the alpha it is a quarter of 0.4 s.
    EXPECT_NEAR(panel->localScale.x, 1.25f, 1e-5);
    EXPECT_NEAR(text->color.a, 0.25f, 1e-5);
    // At 0.6 s the clip is past its last keys at 0.4 s; their values stay in place.
    eng.runFrame(500'000'000);
    EXPECT_FLOAT_EQ(panel->localScale.y, 1);
    EXPECT_FLOAT_EQ(text->color.a, 1);
    EXPECT_FALSE(player->isPlaying());
}

TEST(RichText, ColourMarkupSplitsRunsAndBrokenTagsStayText) {
    auto runs = engine::parseRichText("UnderFill\n <color=#ff0000ff>HIGH SCORE BROKEN!!</color>", engine::Color::black());
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "UnderFill\n ");
    EXPECT_EQ(runs[1].text, "HIGH SCORE BROKEN!!");
    EXPECT_EQ(runs[1].color, (engine::Color{1, 0, 0, 1}));
    auto broken = engine::parseRichText("<color=#zz>x</color>", engine::Color::black());
    // "#zz" is no colour, so the whole markup remains visible as a single run.
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0].text, "<color=#zz>x</color>");
}

}  // namespace
