// Timed sequences: waits, ownership and errors.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/LogCapture.h"

namespace {

using engine::Engine;
using engine::Sequence;

// Frames of 0.1 s make it possible to work out by hand in which frame a wait ends.
constexpr std::int64_t k100ms = 100'000'000;

// Owns the sequences under test and records their progress in steps, so a test can tell how far
// one has run.
struct Host : engine::Component {
    std::vector<std::string> steps;

    Sequence waits() {
        steps.push_back("begin");
        co_await engine::WaitSeconds{0.25};
        steps.push_back("after 0.25 s");
        co_await engine::NextFrame{};
        steps.push_back("next frame");
        co_await engine::EndOfFrame{};
        steps.push_back("end of frame");
        // Awaiting another sequence runs its first step immediately and resumes this one once it
        // has finished.
        co_await child();
        steps.push_back("after child");
    }
    Sequence child() {
        steps.push_back("child");
        co_await engine::WaitSecondsUnscaled{0.1};
        steps.push_back("child done");
    }
    // The shared pointer is taken by value and so lives in the coroutine's own frame. The test can
    // still read the count after the host is destroyed.
    Sequence forever(std::shared_ptr<int> counter) {
        for (;;) {
            ++*counter;
            co_await engine::NextFrame{};
        }
    }
    Sequence failing() {
        // Waiting first makes the exception surface while a frame runs, not inside startSequence.
        co_await engine::NextFrame{};
        throw std::runtime_error("boom");
    }
};

TEST(Sequence, WaitsResumeInTheirPhaseOfTheFrame) {
    Engine eng;
    auto* h = eng.createObject("h")->addComponent<Host>();
    bool drawn = false;
    eng.setDrawHook([&] { drawn = true; });
    h->startSequence(h->waits());
    EXPECT_EQ(h->steps, (std::vector<std::string>{"begin"}));  // first step at once
    eng.runFrame(k100ms);
    eng.runFrame(k100ms);
    EXPECT_EQ(h->steps.size(), 1u);
    // The 0.25 s wait ends between the second frame (0.2) and the third (0.3), so the third
    // resumes it.
    eng.runFrame(k100ms);  // t = 0.3
    EXPECT_EQ(h->steps.back(), "after 0.25 s");
    drawn = false;
    eng.runFrame(k100ms);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(h->steps.back(), "child");  // next frame, end of frame, then the child's first step
    eng.runFrame(k100ms);
    eng.runFrame(k100ms);
    EXPECT_EQ(h->steps.back(), "after child");
}

TEST(Sequence, EndsWhenOwnerIsDestroyedOrHiddenAndNeverResumesAfter) {
    Engine eng;
    auto* obj = eng.createObject("h");
    auto* h = obj->addComponent<Host>();
    auto counter = std::make_shared<int>(0);
    h->startSequence(h->forever(counter));
    eng.runFrame(k100ms);
    // One count comes from the first step inside startSequence and one from the frame.
    EXPECT_EQ(*counter, 2);
    obj->setActive(false);
    eng.runFrame(k100ms);
    EXPECT_EQ(*counter, 2);
    obj->setActive(true);
    // Hiding the object ended the first sequence for good, so showing it again needs a new start.
    // That start's first step makes the count 3, and the destroyed owner adds nothing afterwards.
    h->startSequence(h->forever(counter));
    eng.destroy(obj);  // ASan would catch a resume of the dead owner's frame
    eng.runFrame(k100ms);
    eng.runFrame(k100ms);
    EXPECT_EQ(*counter, 3);
    EXPECT_EQ(eng.sequences().size(), 0u);
}

TEST(Sequence, AnExceptionIsLoggedAsAnErrorAndEndsOnlyThatSequence) {
    testsupport::LogCapture log;
    Engine eng;
    auto* h = eng.createObject("h")->addComponent<Host>();
    auto counter = std::make_shared<int>(0);
    h->startSequence(h->failing());
    h->startSequence(h->forever(counter));
    eng.runFrame(k100ms);
    eng.runFrame(k100ms);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "boom"), 1);
    // One count at the start and one in each of the two frames: the neighbour's exception did not
    // interrupt this sequence.
    EXPECT_EQ(*counter, 3);
}

}  // namespace
