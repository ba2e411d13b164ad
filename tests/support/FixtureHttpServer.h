#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

#include "support/LocalHttpServer.h"

namespace testsupport {

// A real HTTP server on 127.0.0.1 serving fixture replies by path, changeable
// while it runs. It counts the requests of each path and can hold the replies
// of a path until released (a server that hangs). Unknown paths get 404.
class FixtureHttpServer {
public:
    FixtureHttpServer();
    // Releases every held reply, then stops.
    ~FixtureHttpServer();
    FixtureHttpServer(const FixtureHttpServer&) = delete;
    FixtureHttpServer& operator=(const FixtureHttpServer&) = delete;

    // Serves body (of that content type) at path from now on.
    void serve(const std::string& path, std::string body, std::string contentType = "application/json");
    // Answers path with that HTTP status and a short text body.
    void fail(const std::string& path, int status);
    // Requests of path wait, from now on, until release(path).
    void hold(const std::string& path);
    void release(const std::string& path);
    // Requests of path received so far (held ones included).
    int hits(const std::string& path) const;
    // "http://127.0.0.1:PORT" + path.
    std::string url(const std::string& path) const { return http_.url(path); }

private:
    struct Reply {
        std::string body;
        std::string type;
        int status = 200;
    };
    void answer(const httplib::Request& req, httplib::Response& res);

    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::map<std::string, Reply> replies_;
    std::map<std::string, int> hits_;
    std::map<std::string, bool> held_;
    bool stopping_ = false;
    LocalHttpServer http_;
};

}  // namespace testsupport
