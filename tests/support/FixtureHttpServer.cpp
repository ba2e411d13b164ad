/*
 * Looks up replies by path in a table that tests can change at any time. One catch-all route leads
 * to answer(), which counts the request, waits while its path is held and then replies. The tables
 * are shared with the server's threads under one mutex.
 */
#include "support/FixtureHttpServer.h"

namespace testsupport {

FixtureHttpServer::FixtureHttpServer() {
    http_.routes().Get(".*", [this](const httplib::Request& req, httplib::Response& res) { answer(req, res); });
    http_.start();
}

FixtureHttpServer::~FixtureHttpServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Wakes held requests before the members are destroyed; otherwise stopping http_ would
        // wait for handlers that never finish.
        stopping_ = true;
    }
    released_.notify_all();
}

void FixtureHttpServer::serve(const std::string& path, std::string body, std::string contentType) {
    std::lock_guard<std::mutex> lock(mutex_);
    replies_[path] = {std::move(body), std::move(contentType), 200};
}

void FixtureHttpServer::fail(const std::string& path, int status) {
    std::lock_guard<std::mutex> lock(mutex_);
    replies_[path] = {"failed", "text/plain", status};
}

void FixtureHttpServer::hold(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    held_[path] = true;
}

void FixtureHttpServer::release(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        held_[path] = false;
    }
    released_.notify_all();
}

int FixtureHttpServer::hits(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

void FixtureHttpServer::answer(const httplib::Request& req, httplib::Response& res) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Counted before the wait, so a test can see that a held request has arrived.
    ++hits_[req.path];
    released_.wait(lock, [&] { return stopping_ || !held_[req.path]; });
    // Looked up only after the wait, so a reply set while the path was held is the one sent.
    auto it = replies_.find(req.path);
    if (it == replies_.end()) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
    }
    res.status = it->second.status;
    res.set_content(it->second.body, it->second.type);
}

}  // namespace testsupport
