// The continue dialog's count-down.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/DialogReborn.h"

namespace {

// Holds one dialog with its fill image, counter text and two buttons, wired up as a scene would
// have them. The engine is declared first because the initialiser of dialog already creates an
// object in it.
struct Reborn {
    engine::Engine eng;
    engine::SceneObject* dialog = eng.createObject("dialogReborn");
    engine::Image* fill = nullptr;
    engine::Text* counter = nullptr;
    engine::Button* continueBtn = nullptr;
    engine::Button* noThanksBtn = nullptr;

    explicit Reborn(bool withText) {
        // The dialog is inactive before DialogReborn is added, so the fields assigned below are
        // all set by the time show() activates it.
        dialog->setActive(false);
        fill = eng.createObject("fill", dialog)->addComponent<engine::Image>();
        fill->fillMethod = engine::FillMethod::Radial360;
        counter = eng.createObject("count", dialog)->addComponent<engine::Text>();
        counter->text = "7";
        continueBtn = eng.createObject("continue", dialog)->addComponent<engine::Button>();
        noThanksBtn = eng.createObject("noThanks", dialog)->addComponent<engine::Button>();
        auto* reborn = dialog->addComponent<DialogReborn>();
        reborn->_fillAmountCounter = fill;
        // Without text the counter object still exists in the scene but the dialog holds no
        // pointer to it, so a test can check that its text was left alone.
        reborn->_countdownText = withText ? counter : nullptr;
        reborn->_continueBtn = continueBtn;
        reborn->_noThanksBtn = noThanksBtn;
    }
    // Runs frames of 20 ms up to t seconds after the dialog was shown.
    void runTo(double t) {
        while (eng.clock().time() - shownAt < t - 1e-9) eng.runFrame(20'000'000);
    }
    // Each call moves the zero point of runTo, so after a second show() the times given to runTo
    // count from that showing.
    void show() {
        dialog->setActive(true);
        shownAt = eng.clock().time();
    }
    double shownAt = 0;
};

TEST(DialogReborn, CountsDownWithNoThanksAfterThreeSeconds) {
    Reborn r(true);
    r.show();
    r.runTo(2.9);
    EXPECT_FALSE(r.noThanksBtn->object().activeSelf());
    r.runTo(3.1);
    EXPECT_TRUE(r.noThanksBtn->object().activeSelf());
    r.runTo(3.5);
    // Half of the seven seconds is gone, 3.5 / 7 = 0.5, and the 3.5 seconds left read as 4. The
    // tolerance of 0.005 is worth 0.035 seconds, more than one 20 ms frame.
    EXPECT_NEAR(r.fill->fillAmount(), 0.5f, 0.005f);
    EXPECT_EQ(r.counter->text, "4");
    r.runTo(7.1);
    EXPECT_FLOAT_EQ(r.fill->fillAmount(), 0);
    EXPECT_EQ(r.counter->text, "0");
    r.runTo(12);
    EXPECT_EQ(r.counter->text, "0");
    EXPECT_TRUE(r.dialog->activeSelf()) << "running out does not close the dialog";
}

TEST(DialogReborn, ContinueClosesAndShowingAgainStartsAfresh) {
    Reborn r(true);
    r.show();
    // By 4.5 seconds the no-thanks button has appeared, so finding it hidden after the second
    // show() proves that it was reset.
    r.runTo(4.5);
    r.continueBtn->click();
    EXPECT_FALSE(r.dialog->activeSelf());
    r.show();
    EXPECT_FALSE(r.noThanksBtn->object().activeSelf());
    r.runTo(1.5);
    EXPECT_EQ(r.counter->text, "6") << "one count-down, started afresh";
    EXPECT_NEAR(r.fill->fillAmount(), 5.5f / 7, 0.005f);
    r.noThanksBtn->click();  // binds nothing beyond the scene's own listeners
    EXPECT_TRUE(r.dialog->activeSelf());
}

TEST(DialogReborn, DrainsWithoutACounterText) {
    Reborn r(false);
    r.show();
    r.runTo(3.5);
    EXPECT_NEAR(r.fill->fillAmount(), 0.5f, 0.005f);
    EXPECT_EQ(r.counter->text, "7");
}

}  // namespace
