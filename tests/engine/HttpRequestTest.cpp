#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/net/WebRequest.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

using engine::WebConfig;
using engine::WebRequest;
using engine::WebRequests;
using testsupport::LocalHttpServer;
using testsupport::TempDir;

namespace {

// Polls like the frame loop would, for at most about ten seconds.
bool pollUntilDone(WebRequests& web, const WebRequest& r) {
    for (int i = 0; i < 2000 && !r.done; ++i) {
        web.poll();
        if (!r.done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return r.done;
}

class WebRequestServer : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = server.routes();
        s.Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content("Ann|42\nBob|7\n", "text/plain");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such board", "text/plain");
        });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        s.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string("\x00\x01\xff\x89PNG", 7), "application/octet-stream");
        });
        s.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            res.set_content("late", "text/plain");
        });
        // size bytes, with a length header or streamed in chunks without one.
        s.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
        });
        s.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t size = std::stoul(req.matches[1]);
            res.set_chunked_content_provider("text/plain", [size](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= size) {
                    sink.done();
                    return true;
                }
                const std::string piece(std::min<std::size_t>(64 * 1024, size - offset), 'x');
                return sink.write(piece.data(), piece.size());
            });
        });
        s.Get(R"(/echo/(.*))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.target, "text/plain");
        });
        server.start();
    }

    LocalHttpServer server;
    std::atomic<int> hits{0};
};

}  // namespace

TEST_F(WebRequestServer, RepliesCarryStatusBodyAndErrorText) {
    struct Case {
        const char* path;
        long code;
        std::string error;
        std::string body;
    };
    const Case cases[] = {
        {"/hello", 200, "", "Ann|42\nBob|7\n"},
        {"/bytes", 200, "", std::string("\x00\x01\xff\x89PNG", 7)},
        {"/moved", 200, "", "Ann|42\nBob|7\n"},
        {"/missing", 404, "HTTP/1.1 404 Not Found", "no such board"},
        {"/broken", 500, "HTTP/1.1 500 Internal Server Error", ""},
    };
    WebRequests web;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = web.get(server.url(c.path));
        EXPECT_FALSE(r->done);
        ASSERT_TRUE(pollUntilDone(web, *r));
        EXPECT_EQ(r->responseCode, c.code);
        EXPECT_EQ(r->error, c.error);
        EXPECT_EQ(r->text(), c.body);
    }
}

TEST_F(WebRequestServer, SeveralRequestsRunTogetherAndBusyTracksThem) {
    WebRequests web;
    EXPECT_FALSE(web.busy());
    auto a = web.get(server.url("/hello"));
    auto b = web.get(server.url("/missing"));
    auto c = web.get(server.url("/hello"));
    EXPECT_TRUE(web.busy());
    ASSERT_TRUE(pollUntilDone(web, *a));
    ASSERT_TRUE(pollUntilDone(web, *b));
    ASSERT_TRUE(pollUntilDone(web, *c));
    EXPECT_FALSE(web.busy());
    EXPECT_EQ(hits.load(), 2);
    EXPECT_TRUE(a->error.empty());
    EXPECT_FALSE(b->error.empty());
}

TEST_F(WebRequestServer, EscapedNameReachesTheServerUnchanged) {
    WebRequests web;
    std::string path = "/echo/" + WebRequests::escapeUrl("A b/\xc3\xa9") + "/42";
    auto r = web.get(server.url(path));
    ASSERT_TRUE(pollUntilDone(web, *r));
    EXPECT_EQ(r->text(), "/echo/A+b%2f%c3%a9/42");
}

TEST_F(WebRequestServer, WholeRequestTimeOutEndsWithAnError) {
    WebConfig cfg;
    cfg.timeoutMs = 100;
    WebRequests web(cfg);
    auto r = web.get(server.url("/slow"));
    ASSERT_TRUE(pollUntilDone(web, *r));
    EXPECT_NE(r->error.find("timed out"), std::string::npos) << r->error;
    EXPECT_TRUE(r->body.empty());
}

TEST_F(WebRequestServer, OfflineRequestsFailAtTheNextPollWithoutTouchingTheNetwork) {
    WebRequests web;
    web.setOffline(true);
    auto r = web.get(server.url("/hello"));
    EXPECT_FALSE(r->done);
    web.poll();
    ASSERT_TRUE(r->done);
    EXPECT_EQ(r->error, "Cannot resolve destination host");
    EXPECT_EQ(r->responseCode, 0);
    EXPECT_EQ(hits.load(), 0);

    web.setOffline(false);
    auto again = web.get(server.url("/hello"));
    ASSERT_TRUE(pollUntilDone(web, *again));
    EXPECT_TRUE(again->error.empty());
}

TEST(WebRequest, HostsUnderTheReservedInvalidDomainFailAtTheNextPollWithoutALookup) {
    WebRequests web;
    for (const char* url : {"https://promo.example.invalid/pconfig.json", "http://user@x.INVALID.:8080/a",
                            "http://invalid/"}) {
        auto r = web.get(url);
        EXPECT_FALSE(r->done) << url;
        web.poll();
        ASSERT_TRUE(r->done) << url;
        EXPECT_EQ(r->error.rfind("Could not resolve host: ", 0), 0u) << r->error;
        EXPECT_EQ(r->responseCode, 0);
    }
    auto named = web.get("https://promo.tavrosoft.invalid/x");
    web.poll();
    EXPECT_EQ(named->error, "Could not resolve host: promo.tavrosoft.invalid");
}

TEST_F(WebRequestServer, RepliesPastTheirCapEndWithAnError) {
    WebRequests web;
    struct Case {
        std::string path;
        std::size_t cap;
        bool fits;
    };
    const std::size_t mib = 1 << 20;
    const std::vector<Case> cases{
        {"/sized/" + std::to_string(mib), engine::kDocumentReplyLimit, true},
        {"/sized/" + std::to_string(mib + 1), engine::kDocumentReplyLimit, false},
        {"/chunked/" + std::to_string(mib + 1), engine::kDocumentReplyLimit, false},
        {"/chunked/" + std::to_string(3 * mib), engine::kPictureReplyLimit, true},
        {"/chunked/" + std::to_string(8 * mib + 1), engine::kPictureReplyLimit, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = web.get(server.url(c.path), c.cap);
        ASSERT_TRUE(pollUntilDone(web, *r));
        if (c.fits) {
            EXPECT_EQ(r->error, "");
            EXPECT_EQ(r->body.size(), std::stoul(c.path.substr(c.path.rfind('/') + 1)));
        } else {
            EXPECT_EQ(r->error, "Reply larger than " + std::to_string(c.cap) + " bytes");
            EXPECT_TRUE(r->body.empty());
        }
    }
    // The default cap is the one for documents.
    auto r = web.get(server.url("/chunked/" + std::to_string(mib + 1)));
    ASSERT_TRUE(pollUntilDone(web, *r));
    EXPECT_FALSE(r->error.empty());
}

TEST_F(WebRequestServer, AStatusRequestCountsOnlyTheOutcomeWhateverTheBodySize) {
    struct Case {
        std::string path;
        long code;
        bool failed;
    };
    const std::string mib5 = std::to_string(5 << 20);
    const Case cases[] = {
        {"/sized/" + mib5, 200, false}, {"/chunked/" + mib5, 200, false}, {"/sized/0", 200, false},
        {"/missing", 404, true},        {"/moved", 200, false},
    };
    WebRequests web;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = web.getStatus(server.url(c.path));
        ASSERT_TRUE(pollUntilDone(web, *r));
        EXPECT_EQ(r->responseCode, c.code);
        EXPECT_EQ(!r->error.empty(), c.failed) << r->error;
        EXPECT_TRUE(r->body.empty());
    }
    TempDir dir;
    std::ofstream(dir / "there") << "content";
    auto there = web.getStatus("file://" + (dir / "there").string());
    auto absent = web.getStatus("file://" + (dir / "absent").string());
    web.poll();
    EXPECT_EQ(there->error, "");
    EXPECT_NE(absent->error, "");
}

TEST(WebRequest, LocalFilesPastTheirCapEndWithAnError) {
    TempDir dir;
    std::ofstream(dir / "big.json") << std::string(2000, 'x');
    WebRequests web;
    auto big = web.get("file://" + (dir / "big.json").string(), 1999);
    auto fits = web.get("file://" + (dir / "big.json").string(), 2000);
    web.poll();
    EXPECT_EQ(big->error, "Reply larger than 1999 bytes");
    EXPECT_TRUE(big->body.empty());
    EXPECT_EQ(fits->error, "");
    EXPECT_EQ(fits->body.size(), 2000u);
}

TEST(WebRequest, RefusedConnectionEndsWithAnErrorAndNoStatus) {
    WebRequests web;
    auto r = web.get("http://127.0.0.1:" + std::to_string(testsupport::closedLocalPort()) + "/lb/x");
    ASSERT_TRUE(pollUntilDone(web, *r));
    EXPECT_FALSE(r->error.empty());
    EXPECT_EQ(r->responseCode, 0);
}

TEST(WebRequest, AddressesOfOtherFormsFailAtTheNextPollWithoutTheNetwork) {
    WebRequests web;
    for (const char* url : {"ftp://127.0.0.1/file", "", "tPq3/add/Ann/3", "127.0.0.1:80/lb/"}) {
        auto r = web.get(url);
        EXPECT_FALSE(r->done);
        web.poll();
        ASSERT_TRUE(r->done) << url;
        EXPECT_EQ(r->error, "Unsupported address (not http, https or a local file)") << url;
    }
}

TEST(WebRequest, LocalFilesAreReadAtTheNextPoll) {
    TempDir data;
    TempDir assets;
    std::filesystem::create_directories(data / "ImageCache");
    std::ofstream(data / "ImageCache" / "371857150", std::ios::binary) << std::string("\x89PNG\0data", 9);
    std::ofstream(assets / "pconfig") << "{\"app_list\":[]}";
    WebConfig cfg;
    cfg.assetsDir = assets.path();
    WebRequests web(cfg);
    web.setOffline(true);  // local files do not need the network

    auto cached = web.get("file://" + (data / "ImageCache" / "371857150").string());
    auto packaged = web.get("jar:file:///data/app/base.apk!/assets/pconfig");
    auto missing = web.get("file://" + (data / "nothing.json").string());
    auto folder = web.get("file://" + data.path().string());
    EXPECT_TRUE(web.busy());
    web.poll();

    ASSERT_TRUE(cached->done && packaged->done && missing->done && folder->done);
    EXPECT_TRUE(cached->error.empty());
    EXPECT_EQ(cached->responseCode, 200);
    EXPECT_EQ(cached->text(), std::string("\x89PNG\0data", 9));
    EXPECT_EQ(packaged->text(), "{\"app_list\":[]}");
    EXPECT_NE(missing->error.find("nothing.json"), std::string::npos);
    EXPECT_EQ(missing->responseCode, 0);
    EXPECT_FALSE(folder->error.empty());
    EXPECT_FALSE(web.busy());
}

TEST(WebRequest, UnfinishedRequestsAreAbortedWithTheirOwner) {
    auto web = std::make_unique<WebRequests>();
    auto r = web->get("http://127.0.0.1:" + std::to_string(testsupport::closedLocalPort()) + "/");
    web.reset();
    EXPECT_TRUE(r->done);
    EXPECT_EQ(r->error, "Request aborted");
}

TEST(WebRequest, EscapeUrlKeepsOnlyUnreservedCharacters) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"", ""},
        {"Ann", "Ann"},
        {"AZaz09()*-._~", "AZaz09()*-._~"},
        {"a b", "a+b"},
        {"a/b", "a%2fb"},
        {"\xc3\xa9", "%c3%a9"},
        {"!\"#$%&'", "%21%22%23%24%25%26%27"},
        {"+,", "%2b%2c"},
        {":;<=>?@", "%3a%3b%3c%3d%3e%3f%40"},
        {"[\\]^`{|}", "%5b%5c%5d%5e%60%7b%7c%7d"},
        {std::string("\n\x7f\x00", 3), "%0a%7f%00"},
    };
    for (const Case& c : cases) EXPECT_EQ(WebRequests::escapeUrl(c.in), c.out) << c.in;
}
