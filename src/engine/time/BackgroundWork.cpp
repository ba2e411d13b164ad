#include "engine/time/BackgroundWork.h"

#include "engine/time/WorkerThread.h"

namespace engine {

BackgroundWork::BackgroundWork(WorkMode mode) : mode_(mode), worker_(makeWorkerThread()) {}

BackgroundWork::~BackgroundWork() = default;

void BackgroundWork::submit(std::shared_ptr<BackgroundTask> task) {
    if (!task) return;
    if (!worker_) {
        // No threads: the work happens now, and is handed back at the next poll like the worker's.
        task->run();
        ready_.push_back(std::move(task));
        return;
    }
    ++underWay_;
    worker_->submit(std::move(task));
}

void BackgroundWork::poll() {
    if (worker_ && underWay_ > 0) {
        const std::size_t before = ready_.size();
        worker_->collect(ready_, mode_ == WorkMode::WaitEachPoll ? underWay_ : 0);
        underWay_ -= ready_.size() - before;
    }
    auto finished = std::move(ready_);
    ready_.clear();
    for (auto& task : finished) task->done = true;
}

bool BackgroundWork::busy() const { return underWay_ > 0 || !ready_.empty(); }

}  // namespace engine
