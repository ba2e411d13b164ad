// Dialog entrances and exits, and the sliding element.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/Image.h"
#include "ui/DialogAnimation.h"
#include "ui/UIAnimations.h"

namespace {

// The 1e-9 absorbs rounding in the summed frame times, which could otherwise end just short of the
// target and add a frame: 0.15 s has to be 15 frames of 10 ms.
void run(engine::Engine& eng, double seconds, std::int64_t frameNs = 10'000'000) {
    for (double t = 0; t < seconds - 1e-9; t += static_cast<double>(frameNs) * 1e-9) eng.runFrame(frameNs);
}

struct Dialog {
    engine::Engine eng;
    engine::SceneObject* obj = eng.createObject("dialog");
    engine::GroupFader* fader = nullptr;
    DialogAnimation* anim = nullptr;

    Dialog() {
        // Switched off before the components are added, so that the entrance begins at the test's
        // own setActive(true) and its first state can be checked before a frame runs.
        obj->setActive(false);
        fader = obj->addComponent<engine::GroupFader>();
        anim = obj->addComponent<DialogAnimation>();
    }
};

TEST(DialogAnimation, GrowsAndFadesInWithinAFrameOfSecondsEvenAtTimeScaleZero) {
    Dialog d;
    // At time scale 0 game time stands still, so the entrance can finish only if it runs on
    // unscaled time.
    d.eng.clock().setTimeScale(0);
    d.obj->setActive(true);
    EXPECT_FLOAT_EQ(d.obj->localScale.x, 0.9f);
    EXPECT_FLOAT_EQ(d.fader->alpha, 0);
    run(d.eng, 0.15);
    EXPECT_GT(d.fader->alpha, 0.3f);
    EXPECT_LT(d.fader->alpha, 1);
    EXPECT_GT(d.obj->localScale.x, 0.9f);
    // Together with the 0.15 s above this makes 0.45 s, by which the entrance must be over.
    run(d.eng, 0.30);
    EXPECT_FLOAT_EQ(d.fader->alpha, 1);
    EXPECT_FLOAT_EQ(d.obj->localScale.x, 1);
    EXPECT_FLOAT_EQ(d.obj->localScale.z, 1);
}

TEST(DialogAnimation, DismissHidesItsOwnObjectOrPanelHideWhenTheFadeEnds) {
    for (bool withPanelHide : {false, true}) {
        SCOPED_TRACE(withPanelHide);
        Dialog d;
        auto* panel = d.eng.createObject("panel");
        if (withPanelHide) d.anim->panelHide = panel;
        d.obj->setActive(true);
        // Lets the entrance finish, so that the exit starts from a fully shown dialog.
        run(d.eng, 0.5);
        d.anim->Dismiss();
        run(d.eng, 0.15);
        EXPECT_TRUE(d.obj->activeSelf());
        EXPECT_TRUE(panel->activeSelf());
        // By 0.25 s after Dismiss() exactly one of the two is hidden: the panel if panelHide names
        // it, while the dialog's object stays active, or else the dialog's object.
        run(d.eng, 0.1);
        EXPECT_EQ(d.obj->activeSelf(), withPanelHide);
        EXPECT_EQ(panel->activeSelf(), !withPanelHide);
    }
}

TEST(UIAnimations, HideWithoutAPanelShrinksAndLeavesItShown) {
    engine::Engine eng;
    auto* obj = eng.createObject("element");
    // The casts choose between the GroupFader and the Image version, which a bare nullptr could
    // not do.
    EXPECT_FLOAT_EQ(UIAnimations::DoDialogHide(obj, obj, static_cast<engine::GroupFader*>(nullptr)), 0.22f);
    EXPECT_FLOAT_EQ(UIAnimations::DoDialogHide(nullptr, obj, static_cast<engine::Image*>(nullptr)), 0.0f);
    eng.clock().setTimeScale(0);
    // 0.4 s goes well past the 0.22 returned above, so an object that was going to be hidden would
    // be by now.
    run(eng, 0.4);
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_FLOAT_EQ(obj->localScale.x, 0.9f);
    EXPECT_FLOAT_EQ(obj->localScale.z, 0);
}

TEST(UIAnimations, ShowOnAnImageKeepsItsColourAndEndsOpaque) {
    engine::Engine eng;
    auto* obj = eng.createObject("element");
    auto* image = obj->addComponent<engine::Image>();
    image->color = {0.2f, 0.5f, 0.8f, 0.6f};
    UIAnimations::DoDialogShow(obj, image);
    // Checked before a frame runs, as the call itself must set the starting state. The earlier
    // alpha of 0.6 does not come back: the entrance ends at 1.
    EXPECT_FLOAT_EQ(image->color.a, 0);
    run(eng, 0.5);
    EXPECT_EQ(image->color, (engine::Color{0.2f, 0.5f, 0.8f, 1.0f}));
    UIAnimations::DoDialogHide(obj, obj, image);
    run(eng, 0.3);
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_FLOAT_EQ(image->color.r, 0.2f);
}

TEST(UIAnimations, SlidesInFromPosHideAndAgainAfterDismiss) {
    engine::Engine eng;
    auto* obj = eng.createObject("element");
    obj->setActive(false);
    auto* slide = obj->addComponent<UIAnimations>();
    slide->posHide = {0, -900, 0};
    // The second round shows that Dismiss() leaves the element ready to slide in again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        obj->setActive(true);
        // Activation alone must put the element at posHide, or it could show at its resting place
        // for a frame.
        EXPECT_EQ(obj->localPosition, slide->posHide);
        run(eng, 0.25);
        EXPECT_GT(obj->localPosition.y, -900);
        EXPECT_LT(obj->localPosition.y, 0);
        // After 0.25 s the element was still under way; at 0.55 s it must rest exactly at the
        // origin.
        run(eng, 0.3);
        EXPECT_EQ(obj->localPosition, (engine::Vec3{0, 0, 0}));
        slide->Dismiss();
        run(eng, 0.55);
        EXPECT_FALSE(obj->activeSelf());
        EXPECT_EQ(obj->localPosition, slide->posHide);
    }
}

}  // namespace
