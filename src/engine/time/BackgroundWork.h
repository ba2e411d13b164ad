#pragma once

#include <memory>
#include <vector>

namespace engine {

class WorkerThread;

// A piece of work done away from the frame loop (decoding a large picture).
// run() touches only the task's own data; done is set on the main thread, by
// BackgroundWork::poll, after run() has returned.
struct BackgroundTask {
    virtual ~BackgroundTask() = default;
    // The work itself: on the worker thread, or inline in a build without threads.
    virtual void run() = 0;
    // True once the results may be read on the main thread.
    bool isDone() const { return done; }

    bool done = false;
};

// How finished tasks come back to the frame loop.
enum class WorkMode {
    // One worker thread; each poll delivers what has finished and never waits (the window game).
    Worker,
    // One worker thread; each poll first waits for every task submitted before it, so a
    // task always completes in the frame after the one that submitted it (the headless
    // game: same input, same frames).
    WaitEachPoll,
};

// Runs tasks one at a time, in submission order, on one worker thread; a build
// without threads (WebAssembly) runs each task inline when it is submitted. Either
// way a task completes only in poll(), once per frame on the main thread.
class BackgroundWork {
public:
    explicit BackgroundWork(WorkMode mode = WorkMode::Worker);
    // Waits for the task under way; queued tasks are dropped and never complete.
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Queues a task; it completes at a later poll.
    void submit(std::shared_ptr<BackgroundTask> task);
    // Marks the tasks that have finished done (in WaitEachPoll mode after waiting for them).
    void poll();
    // True while a submitted task has not completed.
    bool busy() const;

private:
    WorkMode mode_;
    std::unique_ptr<WorkerThread> worker_;               // null: tasks run inline
    std::vector<std::shared_ptr<BackgroundTask>> ready_;  // finished, not yet polled
    std::size_t underWay_ = 0;                            // submitted to the worker, not yet back
};

}  // namespace engine
