// Background work: tasks run off the frame loop and complete only between frames.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "engine/Engine.h"
#include "engine/time/BackgroundWork.h"

namespace {

// One frame at 60 per second, 1,000,000,000 / 60, rounded to whole nanoseconds.
constexpr std::int64_t kFrameNs = 16'666'667;

// A task that runs until the test opens its gate (a picture that takes long to decode).
struct GatedTask : engine::BackgroundTask {
    // A shared future, so that several tasks can wait on one gate.
    std::shared_future<void> gate;
    std::atomic<bool> started{false};
    // Set on the worker's thread, hence atomic. It says that run() got past the gate, whereas
    // isDone() turns true only when a frame completes the task.
    std::atomic<bool> ran{false};
    explicit GatedTask(std::shared_future<void> g) : gate(std::move(g)) {}
    void run() override {
        started = true;
        gate.wait();
        ran = true;
    }
};

// A task that takes a little real time.
struct SlowTask : engine::BackgroundTask {
    // A plain int written by the worker, so it is read only once isDone() is true.
    int result = 0;
    void run() override {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        result = 42;
    }
};

struct Waiter : engine::Component {
    int frameDone = -1;
    // The pointer is taken by value, so the suspended sequence holds its own share of the task.
    engine::Sequence waitFor(std::shared_ptr<engine::BackgroundTask> task) {
        co_await engine::WaitTask{task};
        frameDone = static_cast<int>(engine().clock().frameCount());
    }
};

}  // namespace

TEST(BackgroundWork, TheFrameLoopNeverWaitsForAWorkersTask) {
    engine::Engine eng;
    auto* waiter = eng.createObject("waiter")->addComponent<Waiter>();
    std::promise<void> open;
    auto task = std::make_shared<GatedTask>(open.get_future().share());
    eng.work().submit(task);
    waiter->startSequence(waiter->waitFor(task));
    for (int i = 0; i < 30; ++i) eng.runFrame(kFrameNs);  // would hang if a frame waited
    EXPECT_FALSE(task->isDone());
    EXPECT_EQ(waiter->frameDone, -1);
    EXPECT_TRUE(eng.work().busy());

    open.set_value();
    // Completion needs both a finished worker and a frame to notice it, so the loop alternates
    // frames with short sleeps. The bound makes a lost task fail the test instead of hanging it.
    for (int i = 0; i < 2000 && !task->isDone(); ++i) {
        eng.runFrame(kFrameNs);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(task->isDone());
    EXPECT_TRUE(task->ran);
    EXPECT_GE(waiter->frameDone, 30) << "the sequence resumed in the frame that completed the task";
    EXPECT_FALSE(eng.work().busy());
}

TEST(BackgroundWork, WaitingEachPollCompletesEveryTaskInTheFrameAfterItsSubmission) {
    engine::EngineConfig cfg;
    // In this mode a poll waits for the submitted tasks, so the frame number of a completion is
    // predictable even though each task sleeps for 30 ms.
    cfg.work = engine::WorkMode::WaitEachPoll;
    engine::Engine eng(cfg);
    auto* waiter = eng.createObject("waiter")->addComponent<Waiter>();
    eng.runFrame(kFrameNs);
    const auto submittedIn = static_cast<int>(eng.clock().frameCount());
    auto first = std::make_shared<SlowTask>();
    auto second = std::make_shared<SlowTask>();
    eng.work().submit(first);
    eng.work().submit(second);
    waiter->startSequence(waiter->waitFor(second));
    EXPECT_FALSE(first->isDone()) << "not before a poll";
    eng.runFrame(kFrameNs);
    ASSERT_TRUE(first->isDone());
    ASSERT_TRUE(second->isDone());
    EXPECT_EQ(second->result, 42);
    // The count read after the first frame is already the number of the next one, so equality
    // means that the very next frame resumed the sequence.
    EXPECT_EQ(waiter->frameDone, submittedIn);
    EXPECT_FALSE(eng.work().busy());
}

// The tasks are held outside the engine's scope so that their flags can be read after it is
// destroyed.
TEST(BackgroundWork, AnEngineEndsWithTasksStillQueued) {
    std::promise<void> open;
    auto gate = open.get_future().share();
    auto running = std::make_shared<GatedTask>(gate);
    auto queued = std::make_shared<GatedTask>(gate);
    {
        engine::Engine eng;
        eng.work().submit(running);
        eng.work().submit(queued);
        // Without this wait the engine could end before the worker picked up the first task, and
        // ran would prove nothing.
        for (int i = 0; i < 5000 && !running->started; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(running->started);
        // The gate has to open before the scope ends, because the running task cannot return until
        // then. No frame runs here, so no task gets completed.
        open.set_value();  // the running task ends; the queued one never completes
    }
    EXPECT_TRUE(running->ran);
    EXPECT_FALSE(queued->isDone());
}
