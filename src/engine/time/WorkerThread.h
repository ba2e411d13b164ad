#pragma once

#include <memory>
#include <vector>

namespace engine {

struct BackgroundTask;

// The one thread that runs BackgroundWork's tasks, in submission order.
class WorkerThread {
public:
    // Waits for the task under way; queued tasks are dropped.
    virtual ~WorkerThread() = default;
    // Queues a task for the thread.
    virtual void submit(std::shared_ptr<BackgroundTask> task) = 0;
    // Moves the tasks that have finished into finished, oldest first; with waitFor,
    // first waits until at least that many tasks have finished in all.
    virtual void collect(std::vector<std::shared_ptr<BackgroundTask>>& finished, std::size_t waitFor) = 0;
};

// A worker thread, started lazily at the first task; null in a build without threads.
std::unique_ptr<WorkerThread> makeWorkerThread();

}  // namespace engine
