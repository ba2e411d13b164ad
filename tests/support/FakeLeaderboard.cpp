/*
 * Answers uploads and downloads over real HTTP from prepared replies, which a test may change
 * while the server's threads are using them. One mutex guards the replies, the flags and the
 * request list. An upload reads its status and body after any wait, so values set while it hangs
 * still reach it.
 */
#include "support/FakeLeaderboard.h"

#include <chrono>

namespace testsupport {

FakeLeaderboard::FakeLeaderboard() {
    auto& s = server_.routes();
    s.Get(R"(/lb/[^/]*/add/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(mutex_);
        requests_.push_back(req.target);
        // The request is recorded before the wait, so a test can see an upload that still hangs.
        // Waiting gives up the mutex, which lets the setters, release() and other requests go on.
        if (hang_) released_.wait_for(lock, std::chrono::seconds(10), [this] { return releasedFlag_; });
        res.status = uploadStatus_;
        res.set_content(uploadReply_, "text/plain");
    });
    s.Get(R"(/lb/[^/]*/pipe/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex_);
        requests_.push_back(req.target);
        res.status = downloadStatus_;
        res.set_content(list_, "text/plain");
    });
    server_.start();
}

FakeLeaderboard::~FakeLeaderboard() { release(); }

void FakeLeaderboard::setList(std::string body) {
    std::lock_guard lock(mutex_);
    list_ = std::move(body);
}

void FakeLeaderboard::setUploadReply(std::string body) {
    std::lock_guard lock(mutex_);
    uploadReply_ = std::move(body);
}

void FakeLeaderboard::setUploadStatus(int status) {
    std::lock_guard lock(mutex_);
    uploadStatus_ = status;
}

void FakeLeaderboard::setDownloadStatus(int status) {
    std::lock_guard lock(mutex_);
    downloadStatus_ = status;
}

void FakeLeaderboard::hangUploads(bool on) {
    std::lock_guard lock(mutex_);
    hang_ = on;
    // Clearing the flag makes uploads wait again after an earlier release(). Passing false wakes
    // no upload that is already waiting; release() or the 10 s limit does that.
    releasedFlag_ = false;
}

void FakeLeaderboard::release() {
    {
        std::lock_guard lock(mutex_);
        releasedFlag_ = true;
    }
    released_.notify_all();
}

std::vector<std::string> FakeLeaderboard::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<std::string> FakeLeaderboard::matching(const std::string& part) const {
    std::vector<std::string> out;
    for (const auto& r : requests())
        if (r.find(part) != std::string::npos) out.push_back(r);
    return out;
}

std::vector<std::string> FakeLeaderboard::uploads() const { return matching("/add/"); }
std::vector<std::string> FakeLeaderboard::downloads() const { return matching("/pipe/"); }

}  // namespace testsupport
