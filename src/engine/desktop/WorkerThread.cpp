/*
 * Runs submitted tasks one at a time, in the order they came, on a single thread that the first
 * submit starts. Tasks go from queue_ through loop into finished_, where collect hands them over.
 * One mutex guards both lists and the stop flag.
 */
#include "engine/time/WorkerThread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/time/BackgroundWork.h"

namespace engine {

namespace {

class ThreadWorker : public WorkerThread {
public:
    ~ThreadWorker() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            // Tasks still queued are dropped without being run; one already running is finished
            // before join returns.
            queue_.clear();
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void submit(std::shared_ptr<BackgroundTask> task) override {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(task));
            if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
        }
        wake_.notify_all();
    }

    void collect(std::vector<std::shared_ptr<BackgroundTask>>& finished, std::size_t waitFor) override {
        std::unique_lock lock(mutex_);
        // A waitFor of 0 takes whatever is done; it must not exceed the tasks submitted and not
        // yet collected, or the wait does not end.
        finishedWake_.wait(lock, [&] { return finished_.size() >= waitFor; });
        for (auto& task : finished_) finished.push_back(std::move(task));
        finished_.clear();
    }

private:
    void loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            std::shared_ptr<BackgroundTask> task = std::move(queue_.front());
            queue_.pop_front();
            // Released while the task runs, so that submit and collect are not held up by it.
            lock.unlock();
            task->run();
            lock.lock();
            finished_.push_back(std::move(task));
            finishedWake_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;          // a task was queued, or stop
    std::condition_variable finishedWake_;  // a task finished
    std::deque<std::shared_ptr<BackgroundTask>> queue_;
    std::vector<std::shared_ptr<BackgroundTask>> finished_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace

std::unique_ptr<WorkerThread> makeWorkerThread() { return std::make_unique<ThreadWorker>(); }

}  // namespace engine
