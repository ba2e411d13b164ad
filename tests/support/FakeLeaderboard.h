#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "support/LocalHttpServer.h"

namespace testsupport {

// A leaderboard service on 127.0.0.1 whose answers a test sets: a reply body
// for the list, an HTTP status for either request, uploads that hang until
// released. It records the raw path of every request it gets.
class FakeLeaderboard {
public:
    // Starts serving at once.
    FakeLeaderboard();
    // Releases hanging requests, then stops.
    ~FakeLeaderboard();
    FakeLeaderboard(const FakeLeaderboard&) = delete;
    FakeLeaderboard& operator=(const FakeLeaderboard&) = delete;

    // "http://127.0.0.1:PORT/lb/", the game's webURL for this service.
    std::string webUrl() const { return server_.url("/lb/"); }

    // The list reply (body of every later download).
    void setList(std::string body);
    // Body of later upload replies (empty unless set).
    void setUploadReply(std::string body);
    // Status of later uploads / downloads (200 unless set).
    void setUploadStatus(int status);
    void setDownloadStatus(int status);
    // Later uploads wait (up to 10 s) until release() or the end of the server.
    void hangUploads(bool on);
    void release();

    // Raw paths ("/lb/CODE/add/NAME/SCORE", "/lb/CODE/pipe/10") in arrival order.
    std::vector<std::string> requests() const;
    // Only the uploads / only the downloads.
    std::vector<std::string> uploads() const;
    std::vector<std::string> downloads() const;

private:
    std::vector<std::string> matching(const std::string& part) const;

    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool releasedFlag_ = false;
    bool hang_ = false;
    std::string list_;
    std::string uploadReply_;
    int uploadStatus_ = 200, downloadStatus_ = 200;
    std::vector<std::string> requests_;
    // Last, so that it stops (and its handlers end) before the state above goes.
    LocalHttpServer server_;
};

}  // namespace testsupport
