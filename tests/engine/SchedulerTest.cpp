// Delayed and repeated calls in game time, at any frame rate.
#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

using engine::Engine;

// Gives the scheduled calls an owner, since a call is tied to the component it was made on.
struct Counter : engine::Component {
    int ticks = 0;
};

// The parameter is the frame rate in frames per second.
class RepeatedCallRate : public ::testing::TestWithParam<int> {};

// The pour depends on how long the finger is held, not on the frame rate.
TEST_P(RepeatedCallRate, RunsOncePerIntervalAfterSixtySecondsAtAnyFrameRate) {
    Engine eng;
    auto* c = eng.createObject("o")->addComponent<Counter>();
    // Calls fall due at 0.03, 0.06 and so on up to 60.00, which makes 60 / 0.03 = 2000. The last
    // is due exactly at the end, so a rounding error in the summed times would lose it.
    c->invokeRepeating("MyUpdate", 0.03, 0.03, [c] { ++c->ticks; });
    // At 144 frames per second a frame is 6944444.4 ns, not a whole number. The pacer has to
    // spread the remainder over the frames for their sum to reach 60 seconds.
    engine::FramePacer pacer(GetParam());
    for (int i = 0; i < 60 * GetParam(); ++i) eng.runFrame(pacer.nextFrameNs());
    EXPECT_DOUBLE_EQ(eng.clock().time(), 60.0);
    EXPECT_EQ(c->ticks, 2000);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, RepeatedCallRate, ::testing::Values(10, 20, 30, 60, 120, 144, 240));

TEST(Scheduler, DelayedCallRunsOnceAndCancelStopsIt) {
    Engine eng;
    auto* c = eng.createObject("o")->addComponent<Counter>();
    int once = 0, cancelled = 0;
    c->invoke("WaitFirstTime", 1.0, [&] { ++once; });
    c->invoke("Other", 0.5, [&] { ++cancelled; });
    EXPECT_TRUE(c->isInvoking("Other"));
    c->cancelInvoke("Other");
    EXPECT_FALSE(c->isInvoking("Other"));
    engine::FramePacer pacer(60);
    // 59 of 60 frames end just short of one second, so the call must still be waiting.
    for (int i = 0; i < 59; ++i) eng.runFrame(pacer.nextFrameNs());
    EXPECT_EQ(once, 0);
    eng.runFrame(pacer.nextFrameNs());  // t = 1.0 exactly
    EXPECT_EQ(once, 1);
    for (int i = 0; i < 120; ++i) eng.runFrame(pacer.nextFrameNs());
    EXPECT_EQ(once, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST(Scheduler, CallsDieWithTheirComponentAndAStallDoesNotSpiral) {
    Engine eng;
    auto* obj = eng.createObject("o");
    auto* c = obj->addComponent<Counter>();
    int ticks = 0;
    c->invokeRepeating("Tick", 0, 0.01, [&] { ++ticks; });
    // Without a limit on catch-up, five seconds at 0.01 s would mean about 500 calls in this one
    // frame.
    eng.runFrame(5'000'000'000);  // a five-second stall
    EXPECT_LE(ticks, 40);         // about a third of a second of catch-up
    EXPECT_GE(ticks, 30);
    eng.destroy(obj);
    int before = ticks;
    // This frame has room for ten more calls, so an unchanged count shows that the repetition
    // ended with its object.
    eng.runFrame(100'000'000);
    EXPECT_EQ(ticks, before);
}

TEST(Scheduler, TimeScaleSlowsGameTimeCallsOnly) {
    Engine eng;
    auto* c = eng.createObject("o")->addComponent<Counter>();
    c->invoke("Later", 1.0, [c] { ++c->ticks; });
    eng.clock().setTimeScale(0);
    for (int i = 0; i < 100; ++i) eng.runFrame(100'000'000);
    EXPECT_EQ(c->ticks, 0);
    EXPECT_DOUBLE_EQ(eng.clock().unscaledTime(), 10.0);
    eng.clock().setTimeScale(1);
    // Ten frames of 0.1 s add up to the one second of game time the call waits for. The ten
    // unscaled seconds before them counted for nothing.
    for (int i = 0; i < 10; ++i) eng.runFrame(100'000'000);
    EXPECT_EQ(c->ticks, 1);
}

}  // namespace
