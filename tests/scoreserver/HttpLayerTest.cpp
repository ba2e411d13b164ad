// The service's HTTP layer over real sockets on 127.0.0.1: connections kept and
// pipelined, heads bounded in size and time, clients capped, limits on adds and on the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "scoreserver/RawConnection.h"
#include "scoreserver/ScoreService.h"
#include "support/TempDir.h"

namespace scoreserver {
namespace {

using testing::bodyOf;
using testing::headerOf;
using testing::RawConnection;
using testing::statusOf;
using namespace std::chrono_literals;

const std::string kPublic = "0123456789abcdef01234567";
const std::string kPrivate = "Secret-write_code-0123456789abcdefghijklmnop";

// Each header in extra has to bring its own line end, because the blank line that closes the head
// is added straight after it.
std::string request(const std::string& method, const std::string& target, const std::string& extra = "") {
    return method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "\r\n";
}
std::string get(const std::string& target, const std::string& extra = "") { return request("GET", target, extra); }
// The name goes into the path unescaped, so callers pass names that need no escaping.
std::string addTarget(const std::string& name, int score) {
    return "/lb/" + kPrivate + "/add/" + name + "/" + std::to_string(score);
}
const std::string kPipe = "/lb/" + kPublic + "/pipe/10";

// SetUp() fills the configuration without starting anything, so a test can change it first and
// then call start(). The service listens on a port the tests learn from port().
class HttpLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        config.database = dir / "scores.db";
        config.boards = {{kPublic, kPrivate}};
        // The add limit has a test of its own, which sets a rate in place of this 0.
        config.abuse.addsPerSecond = 0;
        // Lines can come from the service's threads while the test thread reads them in logged(),
        // so both sides take logMutex.
        config.log = [this](LogKind, std::string_view line) {
            std::lock_guard lock(logMutex);
            logLines.emplace_back(line);
        };
    }
    void start() {
        std::string error;
        service = ScoreService::start(config, error);
        ASSERT_TRUE(service) << error;
    }
    // The log lines that hold text, once there are at least count of them or after 3 s.
    std::vector<std::string> logged(const std::string& text, std::size_t count = 1) {
        std::vector<std::string> found;
        for (int i = 0; i < 300; ++i) {
            // Each pass searches all lines from the start again, so the finds of the last pass
            // must go or they would be counted twice.
            found.clear();
            {
                // The inner block releases the lock before the sleep; holding it would stall the
                // service each time it wants to log.
                std::lock_guard lock(logMutex);
                for (const auto& line : logLines)
                    if (line.find(text) != std::string::npos) found.push_back(line);
            }
            // More than count lines may come back, and fewer after the time is up, so callers
            // check the size themselves.
            if (found.size() >= count) break;
            std::this_thread::sleep_for(10ms);
        }
        return found;
    }

    testsupport::TempDir dir;
    ServiceConfig config;
    std::mutex logMutex;
    std::vector<std::string> logLines;
    // Declared last and so destroyed first: the service's log callback uses the mutex and the
    // lines above, and its database lies in dir.
    std::unique_ptr<ScoreService> service;
};

TEST_F(HttpLayerTest, OneConnectionCarriesRequestAfterRequest) {
    start();
    RawConnection client(service->port());
    ASSERT_TRUE(client.connected());
    const std::vector<std::string> targets = {addTarget("Ann", 42), kPipe, "/healthz"};
    const std::vector<std::string> bodies = {"OK\n", "Ann|42\n", "ok\n"};
    for (std::size_t i = 0; i < targets.size(); ++i) {
        ASSERT_TRUE(client.send(get(targets[i]))) << "the connection stays open after reply " << i;
        auto replies = client.replies(1);
        ASSERT_EQ(replies.size(), 1u) << targets[i];
        EXPECT_EQ(statusOf(replies[0]), 200);
        EXPECT_EQ(bodyOf(replies[0]), bodies[i]);
        // An HTTP/1.1 connection stays open by default, so a reply that keeps it open needs no
        // Connection header.
        EXPECT_EQ(headerOf(replies[0], "Connection"), "");
    }
}

TEST_F(HttpLayerTest, PipelinedRequestsAreAllAnsweredInOrder) {
    start();
    RawConnection client(service->port());
    // Sent in one write: each later request sees what the earlier ones stored.
    ASSERT_TRUE(client.send(get(addTarget("Ann", 1)) + get(kPipe) + get(addTarget("Bob", 2)) + get(kPipe) +
                            get("/healthz", "Connection: close\r\n")));
    auto replies = client.replies(5);
    ASSERT_EQ(replies.size(), 5u);
    // The list puts the highest score first, so Bob's 2 goes ahead of Ann's 1 although it was
    // stored later.
    const std::vector<std::string> bodies = {"OK\n", "Ann|1\n", "OK\n", "Bob|2\nAnn|1\n", "ok\n"};
    for (std::size_t i = 0; i < bodies.size(); ++i) EXPECT_EQ(bodyOf(replies[i]), bodies[i]) << i;
    EXPECT_EQ(headerOf(replies[4], "Connection"), "close");
    EXPECT_TRUE(client.closedWithin(3s));
}

TEST_F(HttpLayerTest, HeadAnswersHeadersOnlyAndNeverStoresAScore) {
    start();
    RawConnection client(service->port());
    ASSERT_TRUE(client.send(get(addTarget("Ann", 42)) + request("HEAD", addTarget("Mal", 99)) + request("HEAD", kPipe) +
                            get(kPipe, "Connection: close\r\n")));
    // The raw stream is read once the service has closed, because a HEAD reply announces a body
    // length but sends no body, so the replies cannot be split by length.
    ASSERT_TRUE(client.closedWithin(3s));
    // Replies to HEAD say how long the body would be and send none: split the stream by status lines.
    std::vector<std::string> replies;
    const std::string& all = client.unread();
    for (std::size_t at = all.find("HTTP/1.1 "); at != std::string::npos;) {
        // The search starts one past the current status line, or it would find that same line
        // again. The last reply has no successor and takes the rest of the stream.
        std::size_t next = all.find("HTTP/1.1 ", at + 1);
        replies.push_back(all.substr(at, next == std::string::npos ? next : next - at));
        at = next;
    }
    ASSERT_EQ(replies.size(), 4u) << all;
    // An add changes the board though it is asked for with GET, so HEAD is refused on it, while
    // HEAD on the list is answered normally.
    EXPECT_EQ(statusOf(replies[1]), 405);
    EXPECT_EQ(headerOf(replies[1], "Allow"), "GET");
    EXPECT_EQ(bodyOf(replies[1]), "");
    EXPECT_EQ(statusOf(replies[2]), 200);
    // "Ann|42\n" is 7 bytes long.
    EXPECT_EQ(headerOf(replies[2], "Content-Length"), "7");
    EXPECT_EQ(bodyOf(replies[2]), "");
    EXPECT_EQ(bodyOf(replies[3]), "Ann|42\n") << "the HEAD of an add stored nothing";
}

TEST_F(HttpLayerTest, OversizedAndMalformedHeadsAreRefusedAndLogged) {
    start();
    struct Case {
        std::string bytes;
        int status;
        std::string logged;
    };
    // Each filler line takes 1,012 bytes, so 30 of them make 30,360 and stay under 32 KB (32,768),
    // while 40 make 40,480 and go over.
    const std::string header1k = "X-Filler: " + std::string(1000, 'a') + "\r\n";
    std::string headers30k, headers40k;
    for (int i = 0; i < 30; ++i) headers30k += header1k;
    for (int i = 0; i < 40; ++i) headers40k += header1k;
    // The second case has no line end: a request line that is already too long is refused without
    // waiting for the rest. A case with an empty log text has no log line checked.
    const std::vector<Case> cases = {
        {get("/" + std::string(9000, 'a')), 414, "414 (request line over 8 KB)"},
        {"GET /" + std::string(9000, 'a'), 414, "414"},  // no line end yet
        {get(kPipe, headers40k), 431, "431 (request headers over 32 KB)"},
        {get(kPipe, headers30k), 200, ""},
        {get(kPipe, "Content-Length: 5\r\n") + "hello", 413, "413 (requests carry no body here)"},
        {get(kPipe, "Transfer-Encoding: chunked\r\n") + "0\r\n\r\n", 413, ""},
        {"GET\r\n\r\n", 400, "400 (malformed request head"},
        {"GET / HTTP/2.0\r\n\r\n", 400, ""},
        {"\x16\x03\x01\x02\x05\x01\x04\x01\xfc\x03\x03\r\n\r\n", 400, "?????"},  // a TLS hello: bytes shown as '?'
    };
    for (const Case& c : cases) {
        RawConnection client(service->port());
        // The result of send is not checked, since the service may refuse and close before all the
        // bytes are written.
        client.send(c.bytes);
        auto replies = client.replies(1);
        ASSERT_EQ(replies.size(), 1u) << c.status;
        EXPECT_EQ(statusOf(replies[0]), c.status) << c.bytes.substr(0, 40);
        if (c.status >= 400) {
            // After a refused head it is unclear where a next request would begin, so the
            // connection is closed and not reused.
            EXPECT_TRUE(client.closedWithin(3s)) << c.status;
            EXPECT_EQ(headerOf(replies[0], "Connection"), "close");
        }
        if (!c.logged.empty()) {
            EXPECT_FALSE(logged(c.logged).empty()) << c.logged;
        }
    }
    // The target in these requests is about 9,000 characters long, so a line under 700 shows that
    // it was shortened.
    for (const auto& line : logged("414")) EXPECT_LT(line.size(), 700u) << "the target is cut in the log";
    EXPECT_EQ(logged("127.0.0.1 GET /lb/" + kPublic + "/pipe/10 431 (").size(), 1u) << "address, method, target, why";
}

TEST_F(HttpLayerTest, SlowAndIdleClientsAreDroppedWithoutHoldingOthersUp) {
    // With a single worker, one slow client that held it would keep the normal request below from
    // being answered.
    config.threads = 1;
    config.abuse.headTimeoutSeconds = 1;
    config.abuse.idleTimeoutSeconds = 1;
    start();
    RawConnection idle(service->port());
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 8; ++i) {
        slow.push_back(std::make_unique<RawConnection>(service->port()));
        slow.back()->send("GET /lb/");
    }
    // A client that keeps sending, a byte at a time, still has its head's time only.
    std::atomic<bool> dripping{true};
    RawConnection drip(service->port());
    // A limit counted from the last byte would be renewed every 100 ms and let this client stay
    // for the whole 4 s of the loop. Counted from the start of the head, it runs out after 1 s,
    // and the loop ends once a send fails.
    std::thread dripper([&] {
        for (int i = 0; i < 40 && dripping && drip.send("X"); ++i) std::this_thread::sleep_for(100ms);
    });
    RawConnection normal(service->port());
    normal.send(get(kPipe));
    // The checks up to the join are EXPECT and not ASSERT: an early return would destroy a thread
    // that is still joinable, which ends the whole program.
    EXPECT_EQ(normal.replies(1).size(), 1u) << "slow clients hold no worker";
    EXPECT_TRUE(idle.closedWithin(4s));
    for (auto& c : slow) EXPECT_TRUE(c->closedWithin(4s));
    EXPECT_TRUE(drip.closedWithin(4s));
    dripping = false;
    dripper.join();
    // Nine heads were begun and not finished: eight slow clients and the dripping one.
    EXPECT_GE(logged("408 (request head not complete within 1 s)", 9).size(), 9u);
}

TEST_F(HttpLayerTest, EachClientHasACapOnOpenConnections) {
    config.abuse.connectionsPerClient = 3;
    start();
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(std::make_unique<RawConnection>(service->port()));
        held.back()->send(get("/healthz"));
        // Waiting for each reply makes sure the connection has been taken in and counted before
        // the next one opens.
        ASSERT_EQ(held.back()->replies(1).size(), 1u);
    }
    // This client sends nothing, so the refusal comes from the connection alone and not from a
    // request.
    RawConnection fourth(service->port());
    auto refused = fourth.replies(1);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(statusOf(refused[0]), 503);
    // Clients are told apart by address, so a second loopback address has an allowance of its own.
    RawConnection otherClient(service->port(), "127.0.0.2");
    otherClient.send(get("/healthz"));
    auto answered = otherClient.replies(1);
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_EQ(statusOf(answered[0]), 200);
    held.pop_back();
    // Once one closes, the client may connect again.
    for (int i = 0; i < 100; ++i) {
        RawConnection again(service->port());
        again.send(get("/healthz"));
        auto replies = again.replies(1);
        if (!replies.empty() && statusOf(replies[0]) == 200) return;
        std::this_thread::sleep_for(20ms);
    }
    ADD_FAILURE() << "a closed connection was not counted off";
}

TEST_F(HttpLayerTest, AddsBeyondAClientsRateAreRefusedWith429) {
    // The burst of 2 covers the first two adds. The third has to wait for a new one, which at 0.5
    // a second takes 2 s, and that is the Retry-After value expected below.
    config.abuse.addsPerSecond = 0.5;
    config.abuse.addBurst = 2;
    start();
    RawConnection client(service->port());
    // All four requests go out in one write, so they are handled well before another add is
    // earned.
    client.send(get(addTarget("a", 1)) + get(addTarget("b", 2)) + get(addTarget("c", 3)) + get(kPipe));
    auto replies = client.replies(4);
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_EQ(statusOf(replies[0]), 200);
    EXPECT_EQ(statusOf(replies[1]), 200);
    EXPECT_EQ(statusOf(replies[2]), 429);
    EXPECT_EQ(headerOf(replies[2], "Retry-After"), "2");
    EXPECT_EQ(bodyOf(replies[3]), "b|2\na|1\n") << "reads are not limited, the refused add is not stored";
    RawConnection other(service->port(), "127.0.0.2");
    other.send(get(addTarget("d", 4)));
    auto otherReplies = other.replies(1);
    ASSERT_EQ(otherReplies.size(), 1u);
    EXPECT_EQ(statusOf(otherReplies[0]), 200) << "each client has its own allowance";
}

TEST_F(HttpLayerTest, RefusalsBeyondTheLogRateAreCountedInASummaryLine) {
    config.abuse.refusedLogLinesPerSecond = 3;
    start();
    RawConnection client(service->port());
    std::string burst;
    // The "x" stands where the row count belongs, so each request gets a 400. The head itself is
    // well formed, so the connection stays open and all ten are answered on it.
    for (int i = 0; i < 10; ++i) burst += get("/lb/" + kPublic + "/pipe/x");
    client.send(burst);
    EXPECT_EQ(client.replies(10).size(), 10u);
    // Of ten refusals three are logged one by one and seven go into the summary, which may come
    // later than the replies; logged() waits for it.
    auto summary = logged("7 more refused-request line(s) left out (at most 3 a second are logged)");
    EXPECT_EQ(summary.size(), 1u);
    EXPECT_EQ(logged(" 400 (").size(), 3u);
}

TEST(HttpLayerStart, APortInUseIsAnErrorAtStart) {
    ServiceConfig config;
    config.boards = {{kPublic, kPrivate}};
    std::string error;
    auto first = ScoreService::start(config, error);
    ASSERT_TRUE(first) << error;
    // The first service is still running and holds this port, so a second start with the same
    // configuration has to fail.
    config.port = first->port();
    EXPECT_FALSE(ScoreService::start(config, error));
    EXPECT_NE(error.find("in use"), std::string::npos) << error;
    // The host is now the part that fails, and the message must name it as it was given.
    config.host = "not an address";
    EXPECT_FALSE(ScoreService::start(config, error));
    EXPECT_NE(error.find("cannot listen on not an address"), std::string::npos) << error;
}

}  // namespace
}  // namespace scoreserver
