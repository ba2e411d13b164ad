/*
 * Runs the engine's request queue end to end: get or getStatus starts a request, poll moves it on,
 * and the finished request carries a body or an error text. The fixture serves the replies from a
 * local HTTP server with one route per kind of reply, so these tests need no outside host. The
 * other tests use local files, a port that refuses, or addresses that must fail without a lookup.
 * Where the reply comes over a connection, pollUntilDone loops. Where the outcome is due at the
 * next poll, the test polls once, and that single poll is part of what is checked.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

using engine::HttpConfig;
using engine::HttpRequest;
using engine::HttpRequests;
using testsupport::LocalHttpServer;
using testsupport::TempDir;

namespace {

// Polls like the frame loop would, for at most about ten seconds.
bool pollUntilDone(HttpRequests& http, const HttpRequest& r) {
    // The bound counts rounds, not time: 2000 sleeps of 5 ms make 10 s, plus what the polls
    // themselves take. One poll serves the whole queue, so waiting for one request also moves the
    // others on.
    for (int i = 0; i < 2000 && !r.done; ++i) {
        http.poll();
        // The second look at done spares a sleep after the poll that finished the request.
        if (!r.done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // False means the rounds ran out; callers assert on it, since the reply's fields mean nothing
    // before done.
    return r.done;
}

// GoogleTest builds a new fixture for each test, so the server and the hit counter start afresh
// and no test sees another's requests.
class HttpRequestServer : public ::testing::Test {
protected:
    void SetUp() override {
        // The routes are all registered before start(), so no request can meet a half-filled
        // table.
        auto& s = server.routes();
        s.Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content("Ann|42\nBob|7\n", "text/plain");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such board", "text/plain");
        });
        // No body is set, so the error text the client reports has to come from the status line
        // alone.
        s.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        s.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            // The length is given because the data starts with a zero byte: built from the pointer
            // alone, the string would be empty.
            res.set_content(std::string("\x00\x01\xff\x89PNG", 7), "application/octet-stream");
        });
        // A client that follows the redirect ends with the reply of /hello, and raises its counter
        // too.
        s.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Well past the 100 ms limit set in the time-out test, so the reply cannot win the
            // race.
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            res.set_content("late", "text/plain");
        });
        // size bytes, with a length header or streamed in chunks without one.
        s.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // The route's pattern admits digits only, so stoul has a number to read.
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
        });
        s.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t size = std::stoul(req.matches[1]);
            // The size is captured by value: the provider is still called after this handler has
            // returned.
            res.set_chunked_content_provider("text/plain", [size](std::size_t offset, httplib::DataSink& sink) {
                // offset is what has been sent so far. Without a length header, done() is what
                // tells the client that the body is complete.
                if (offset >= size) {
                    sink.done();
                    return true;
                }
                // For 1 MiB + 1 byte this gives 16 pieces of 64 KiB and a last one of a single
                // byte.
                const std::string piece(std::min<std::size_t>(64 * 1024, size - offset), 'x');
                // A failed write, as when the client hangs up on a reply past its cap, returns
                // false and ends the stream.
                return sink.write(piece.data(), piece.size());
            });
        });
        s.Get(R"(/echo/(.*))", [](const httplib::Request& req, httplib::Response& res) {
            // target is the request line's address before percent-decoding, so the test sees the
            // escapes as they were sent.
            res.set_content(req.target, "text/plain");
        });
        server.start();
    }

    LocalHttpServer server;
    // Atomic because the handlers run on the server's threads while the test reads the count on
    // its own.
    std::atomic<int> hits{0};
};

}  // namespace

// An error status fills error with the status line but keeps the body: /missing ends with both. A
// followed redirect shows only the final reply, 200 and the text of /hello.
TEST_F(HttpRequestServer, RepliesCarryStatusBodyAndErrorText) {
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
    HttpRequests http;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = http.get(server.url(c.path));
        // Even a quick reply may not show before the first poll, so callers can store the handle
        // before anything completes.
        EXPECT_FALSE(r->done);
        ASSERT_TRUE(pollUntilDone(http, *r));
        EXPECT_EQ(r->responseCode, c.code);
        EXPECT_EQ(r->error, c.error);
        EXPECT_EQ(r->text(), c.body);
    }
}

TEST_F(HttpRequestServer, SeveralRequestsRunTogetherAndBusyTracksThem) {
    HttpRequests http;
    EXPECT_FALSE(http.busy());
    auto a = http.get(server.url("/hello"));
    auto b = http.get(server.url("/missing"));
    auto c = http.get(server.url("/hello"));
    EXPECT_TRUE(http.busy());
    ASSERT_TRUE(pollUntilDone(http, *a));
    ASSERT_TRUE(pollUntilDone(http, *b));
    ASSERT_TRUE(pollUntilDone(http, *c));
    EXPECT_FALSE(http.busy());
    // Two of the three requests went to /hello. Requests for the same address are not merged,
    // which would give 1.
    EXPECT_EQ(hits.load(), 2);
    EXPECT_TRUE(a->error.empty());
    EXPECT_FALSE(b->error.empty());
}

TEST_F(HttpRequestServer, EscapedNameReachesTheServerUnchanged) {
    HttpRequests http;
    // The slash inside the name must be escaped, or the name would split into two path segments.
    // The accented letter is two bytes in UTF-8 and becomes two escapes.
    std::string path = "/echo/" + HttpRequests::escapeUrl("A b/\xc3\xa9") + "/42";
    auto r = http.get(server.url(path));
    ASSERT_TRUE(pollUntilDone(http, *r));
    EXPECT_EQ(r->text(), "/echo/A+b%2f%c3%a9/42");
}

TEST_F(HttpRequestServer, WholeRequestTimeOutEndsWithAnError) {
    HttpConfig cfg;
    // The limit covers the whole request: the connection succeeds at once here, and it is the
    // reply that takes 600 ms.
    cfg.timeoutMs = 100;
    HttpRequests http(cfg);
    auto r = http.get(server.url("/slow"));
    ASSERT_TRUE(pollUntilDone(http, *r));
    // Only part of the message is looked for, so its remaining wording and numbers may vary.
    EXPECT_NE(r->error.find("timed out"), std::string::npos) << r->error;
    EXPECT_TRUE(r->body.empty());
}

TEST_F(HttpRequestServer, OfflineRequestsFailAtTheNextPollWithoutTouchingTheNetwork) {
    HttpRequests http;
    http.setOffline(true);
    auto r = http.get(server.url("/hello"));
    // Being offline is no shortcut: the failure is also delivered by poll, never from within get.
    EXPECT_FALSE(r->done);
    http.poll();
    ASSERT_TRUE(r->done);
    EXPECT_EQ(r->error, "Cannot resolve destination host");
    EXPECT_EQ(r->responseCode, 0);
    // The server is up and would have answered, so a count of zero shows that no request was sent.
    EXPECT_EQ(hits.load(), 0);

    // The same queue works again once the switch is off; nothing of the offline state sticks.
    http.setOffline(false);
    auto again = http.get(server.url("/hello"));
    ASSERT_TRUE(pollUntilDone(http, *again));
    EXPECT_TRUE(again->error.empty());
}

TEST(HttpRequest, HostsUnderTheReservedInvalidDomainFailAtTheNextPollWithoutALookup) {
    HttpRequests http;
    // The host has to be picked out of the address first: the second one hides it between a user
    // name and a port, in capitals and with a trailing dot, and the third is the bare domain.
    for (const char* url : {"https://promo.example.invalid/pconfig.json", "http://user@x.INVALID.:8080/a",
                            "http://invalid/"}) {
        auto r = http.get(url);
        EXPECT_FALSE(r->done) << url;
        http.poll();
        ASSERT_TRUE(r->done) << url;
        // rfind with position 0 can match only at the start, so this is a test for a prefix.
        EXPECT_EQ(r->error.rfind("Could not resolve host: ", 0), 0u) << r->error;
        EXPECT_EQ(r->responseCode, 0);
    }
    // The message names the host alone, without scheme or path.
    auto named = http.get("https://promo.tavrosoft.invalid/x");
    http.poll();
    EXPECT_EQ(named->error, "Could not resolve host: promo.tavrosoft.invalid");
}

TEST_F(HttpRequestServer, RepliesPastTheirCapEndWithAnError) {
    HttpRequests http;
    struct Case {
        std::string path;
        std::size_t cap;
        bool fits;
    };
    const std::size_t mib = 1 << 20;
    // The first two rows pin the document cap to exactly 1 MiB: 1048576 bytes pass and 1048577 do
    // not. The chunked rows have no length header to judge by, so the cap must also hold while the
    // body is arriving.
    const std::vector<Case> cases{
        {"/sized/" + std::to_string(mib), engine::kDocumentReplyLimit, true},
        {"/sized/" + std::to_string(mib + 1), engine::kDocumentReplyLimit, false},
        {"/chunked/" + std::to_string(mib + 1), engine::kDocumentReplyLimit, false},
        {"/chunked/" + std::to_string(3 * mib), engine::kPictureReplyLimit, true},
        {"/chunked/" + std::to_string(8 * mib + 1), engine::kPictureReplyLimit, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = http.get(server.url(c.path), c.cap);
        ASSERT_TRUE(pollUntilDone(http, *r));
        if (c.fits) {
            EXPECT_EQ(r->error, "");
            // The expected size is read back from the number after the path's last slash.
            EXPECT_EQ(r->body.size(), std::stoul(c.path.substr(c.path.rfind('/') + 1)));
        } else {
            EXPECT_EQ(r->error, "Reply larger than " + std::to_string(c.cap) + " bytes");
            // What had arrived before the cap was hit is dropped, so a truncated body cannot be
            // taken for a whole one.
            EXPECT_TRUE(r->body.empty());
        }
    }
    // The default cap is the one for documents.
    auto r = http.get(server.url("/chunked/" + std::to_string(mib + 1)));
    ASSERT_TRUE(pollUntilDone(http, *r));
    EXPECT_FALSE(r->error.empty());
}

TEST_F(HttpRequestServer, AStatusRequestCountsOnlyTheOutcomeWhateverTheBodySize) {
    struct Case {
        std::string path;
        long code;
        bool failed;
    };
    // 5242880 bytes, five times the document cap that would fail a plain get.
    const std::string mib5 = std::to_string(5 << 20);
    const Case cases[] = {
        {"/sized/" + mib5, 200, false}, {"/chunked/" + mib5, 200, false}, {"/sized/0", 200, false},
        {"/missing", 404, true},        {"/moved", 200, false},
    };
    HttpRequests http;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = http.getStatus(server.url(c.path));
        ASSERT_TRUE(pollUntilDone(http, *r));
        EXPECT_EQ(r->responseCode, c.code);
        EXPECT_EQ(!r->error.empty(), c.failed) << r->error;
        EXPECT_TRUE(r->body.empty());
    }
    TempDir dir;
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is requested.
    std::ofstream(dir / "there") << "content";
    auto there = http.getStatus("file://" + (dir / "there").string());
    auto absent = http.getStatus("file://" + (dir / "absent").string());
    http.poll();
    EXPECT_EQ(there->error, "");
    EXPECT_NE(absent->error, "");
}

TEST(HttpRequest, LocalFilesPastTheirCapEndWithAnError) {
    TempDir dir;
    std::ofstream(dir / "big.json") << std::string(2000, 'x');
    HttpRequests http;
    // The cap is inclusive: 2000 bytes fail a cap of 1999 and pass one of 2000.
    auto big = http.get("file://" + (dir / "big.json").string(), 1999);
    auto fits = http.get("file://" + (dir / "big.json").string(), 2000);
    http.poll();
    EXPECT_EQ(big->error, "Reply larger than 1999 bytes");
    EXPECT_TRUE(big->body.empty());
    EXPECT_EQ(fits->error, "");
    EXPECT_EQ(fits->body.size(), 2000u);
}

TEST(HttpRequest, RefusedConnectionEndsWithAnErrorAndNoStatus) {
    HttpRequests http;
    // The connection itself is refused, so no HTTP status arrives. A responseCode of 0 beside an
    // error tells this from a reply such as 404.
    auto r = http.get("http://127.0.0.1:" + std::to_string(testsupport::closedLocalPort()) + "/lb/x");
    ASSERT_TRUE(pollUntilDone(http, *r));
    EXPECT_FALSE(r->error.empty());
    EXPECT_EQ(r->responseCode, 0);
}

TEST(HttpRequest, AddressesOfOtherFormsFailAtTheNextPollWithoutTheNetwork) {
    HttpRequests http;
    // A scheme that is not supported, an empty address, a relative path, and a host and port
    // without a scheme.
    for (const char* url : {"ftp://127.0.0.1/file", "", "tPq3/add/Ann/3", "127.0.0.1:80/lb/"}) {
        auto r = http.get(url);
        EXPECT_FALSE(r->done);
        http.poll();
        ASSERT_TRUE(r->done) << url;
        EXPECT_EQ(r->error, "Unsupported address (not http, https or a local file)") << url;
    }
}

TEST(HttpRequest, LocalFilesAreReadAtTheNextPoll) {
    TempDir data;
    TempDir assets;
    std::filesystem::create_directories(data / "ImageCache");
    // Nine bytes with a zero among them: the explicit length and binary mode keep the content
    // exact.
    std::ofstream(data / "ImageCache" / "371857150", std::ios::binary) << std::string("\x89PNG\0data", 9);
    std::ofstream(assets / "pconfig") << "{\"app_list\":[]}";
    HttpConfig cfg;
    cfg.assetsDir = assets.path();
    HttpRequests http(cfg);
    http.setOffline(true);  // local files do not need the network

    auto cached = http.get("file://" + (data / "ImageCache" / "371857150").string());
    // The part after /assets/ is looked up in assetsDir, so this address reads the pconfig file
    // written above.
    auto packaged = http.get("jar:file:///data/app/base.apk!/assets/pconfig");
    auto missing = http.get("file://" + (data / "nothing.json").string());
    auto folder = http.get("file://" + data.path().string());
    EXPECT_TRUE(http.busy());
    http.poll();

    // One poll finishes all four, the failures included.
    ASSERT_TRUE(cached->done && packaged->done && missing->done && folder->done);
    EXPECT_TRUE(cached->error.empty());
    // A local file that was read reports 200 like a served page, so callers can test both kinds
    // alike; one that could not be read keeps 0.
    EXPECT_EQ(cached->responseCode, 200);
    EXPECT_EQ(cached->text(), std::string("\x89PNG\0data", 9));
    EXPECT_EQ(packaged->text(), "{\"app_list\":[]}");
    EXPECT_NE(missing->error.find("nothing.json"), std::string::npos);
    EXPECT_EQ(missing->responseCode, 0);
    EXPECT_FALSE(folder->error.empty());
    EXPECT_FALSE(http.busy());
}

TEST(HttpRequest, UnfinishedRequestsAreAbortedWithTheirOwner) {
    auto http = std::make_unique<HttpRequests>();
    auto r = http->get("http://127.0.0.1:" + std::to_string(testsupport::closedLocalPort()) + "/");
    // No poll ran, so the request is still open when its queue is destroyed. The handle outlives
    // the queue and is marked done, so code waiting on it does not wait forever.
    http.reset();
    EXPECT_TRUE(r->done);
    EXPECT_EQ(r->error, "Request aborted");
}

TEST(HttpRequest, EscapeUrlKeepsOnlyUnreservedCharacters) {
    struct Case {
        // A std::string and not a char pointer, because the last case contains a zero byte.
        std::string in;
        std::string out;
    };
    // Escapes use lowercase hex digits, and a space becomes a plus sign. A real plus must
    // therefore become %2b, or it would read as a space.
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
    for (const Case& c : cases) EXPECT_EQ(HttpRequests::escapeUrl(c.in), c.out) << c.in;
}
