// The real tepora-scores program: its command line, and no acknowledged score lost to a kill -9.
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/ExecArgs.h"
#include "support/PostgresServer.h"
#include "scoreserver/RawConnection.h"
#include "support/TempDir.h"

namespace {

// This is the private half of the board: the first test puts it in the add URLs, while reading the
// list takes only the public half.
const std::string kWriteCode = "Secret-write_code-0123456789abcdefghijklmnop";
// Board argument in PUBLIC:PRIVATE form. The public half is spelled out again in the pipe request
// of the first test, so change both together.
const std::string kBoard = "0123456789abcdef01234567:" + kWriteCode;
// Limit for one whole call of waitFor, stop or exitCode, not for each read inside it.
constexpr int kWaitMs = 10'000;

// tepora-scores as a child process with its standard error read through a pipe.
class ServiceProcess {
public:
    explicit ServiceProcess(std::vector<std::string> args) {
        args.insert(args.begin(), TEPORA_SCORES_BIN_PATH);
        const testsupport::ExecArgs argv(std::move(args));
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(pipeFds[1], 2);
            ::dup2(pipeFds[1], 1);
            ::close(pipeFds[0]);
            ::execv(argv.get()[0], argv.get());
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        out_ = pipeFds[0];
    }
    ~ServiceProcess() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
    }

    // Reads output until a line matches pattern; its first group, or "" at the end or the time-out.
    std::string waitFor(const std::regex& pattern) {
        // Fixed once per call, so a service that keeps printing other lines cannot stretch the
        // wait.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        for (;;) {
            // Looks only at complete lines. With text_ "ab\ncd" and scanned_ 0, the line "ab" is
            // tested, scanned_ becomes 3, and "cd" waits until its newline arrives.
            for (auto nl = text_.find('\n', scanned_); nl != std::string::npos; nl = text_.find('\n', scanned_)) {
                std::string line = text_.substr(scanned_, nl - scanned_);
                // Moves on before matching, so a line is tested once and a later waitFor continues
                // after it.
                scanned_ = nl + 1;
                std::smatch m;
                if (std::regex_search(line, m, pattern)) return m.size() > 1 ? m[1].str() : line;
            }
            if (!readMore(deadline)) return "";
        }
    }
    // The port from the "listening on" line; 0 when the service did not start.
    int port() {
        // The tests pass port 0, which lets the system pick a free port, so this line is the only
        // way to learn the real one. The line is used up: a second call would wait for another.
        std::string p = waitFor(std::regex(R"(listening on http://127\.0\.0\.1:(\d+)/lb/)"));
        return p.empty() ? 0 : std::stoi(p);
    }
    // Sends sig, reads the rest of the output and returns the exit status as waitpid gives it.
    int stop(int sig) {
        ::kill(pid_, sig);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        // Reads to the end before waiting, so the process cannot block on a full pipe and output()
        // holds its last lines too.
        while (readMore(deadline)) {
        }
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // Tells the destructor that the pid is reaped and no longer ours.
        exited_ = true;
        return status;
    }
    // Waits for the process to end by itself; its exit code.
    int exitCode() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        while (readMore(deadline)) {
        }
        int status = 0;
        ::waitpid(pid_, &status, 0);
        exited_ = true;
        // A process ended by a signal has no exit code and gives -1, which no real exit code
        // equals.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Everything it wrote so far.
    const std::string& output() const { return text_; }

private:
    // Appends what the process wrote next; false at the end of its output or at deadline.
    bool readMore(std::chrono::steady_clock::time_point deadline) {
        // Worked out anew on each call, so several reads share the one deadline of the caller.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{out_, POLLIN, 0};
        // poll gives 0 on a time-out and a negative number on an error; both count as the end
        // here. When the writer is gone poll still returns at once, and the read below then gives
        // 0.
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        char buf[4096];
        ssize_t n = ::read(out_, buf, sizeof buf);
        if (n <= 0) return false;
        // A chunk may stop in the middle of a line; waitFor copes by waiting for the newline.
        text_.append(buf, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    // True once waitpid has collected the process.
    bool exited_ = false;
    // Never trimmed, so output() can show the whole run in a failure message.
    std::string text_;
    // Offset in text_ just after the last line that waitFor tested.
    std::size_t scanned_ = 0;
};

TEST(ServiceProcess, ScoresAcknowledgedJustBeforeAKill9AreThereAfterARestart) {
    testsupport::TempDir dir;
    const std::string db = (dir / "scores.db").string();
    constexpr int kClients = 8, kAddsEach = 5;
    {
        ServiceProcess service({"--port", "0", "--db", db, "--board", kBoard, "--add-rate", "0"});
        int port = service.port();
        ASSERT_GT(port, 0) << service.output();
        // Clients at once, so that several adds share a commit.
        std::atomic<int> acknowledged{0};
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c) {
            clients.emplace_back([&, c] {
                httplib::Client client("127.0.0.1", port);
                for (int i = 0; i < kAddsEach; ++i) {
                    int score = c * kAddsEach + i;
                    auto res = client.Get(("/lb/" + kWriteCode + "/add/p" + std::to_string(score) + "/" +
                                           std::to_string(score))
                                              .c_str());
                    if (res && res->status == 200) ++acknowledged;
                }
            });
        }
        for (auto& t : clients) t.join();
        ASSERT_EQ(acknowledged, kClients * kAddsEach);
        int status = service.stop(SIGKILL);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    ServiceProcess again({"--port", "0", "--db", db, "--board", kBoard});
    int port = again.port();
    ASSERT_GT(port, 0) << again.output();
    auto res = httplib::Client("127.0.0.1", port).Get("/lb/0123456789abcdef01234567/pipe/100");
    ASSERT_TRUE(res);
    EXPECT_EQ(std::count(res->body.begin(), res->body.end(), '\n'), kClients * kAddsEach);
    EXPECT_TRUE(res->body.starts_with("p39|39\np38|38\n")) << res->body;
    EXPECT_EQ(WEXITSTATUS(again.stop(SIGTERM)), 0) << "SIGTERM stops it cleanly";
    EXPECT_NE(again.output().find("stopping"), std::string::npos);
}

TEST(ServiceProcess, ReadsItsBoardsFromAConfigFileUnlessTheCommandLineGivesSome) {
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir / "web");
    // The temporary stream closes at the end of its statement, so the file is complete before the
    // service starts.
    std::ofstream(dir / "web" / "index.html") << "the page";
    std::ofstream(dir / "scores.conf") << "# two boards\nport = 0\ndb = " << (dir / "s.db").string()
                                        << "\nweb-root = " << (dir / "web").string()
                                        << "\nboard = aaaa:bbbbbbbb\nboard = cccc:dddddddd\n";
    // Codes in writeCodes must be able to add a score, and those in refused must not.
    struct Case {
        std::vector<std::string> extraArgs;
        std::vector<std::string> writeCodes;
        std::vector<std::string> refused;
    };
    // The second case shows that a board on the command line replaces the boards of the file
    // instead of joining them.
    const std::vector<Case> cases = {
        {{}, {"bbbbbbbb", "dddddddd"}, {}},
        {{"--board", "eeee:ffffffff"}, {"ffffffff"}, {"bbbbbbbb"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--config", (dir / "scores.conf").string()};
        args.insert(args.end(), c.extraArgs.begin(), c.extraArgs.end());
        ServiceProcess service(args);
        int port = service.port();
        ASSERT_GT(port, 0) << service.output();
        httplib::Client client("127.0.0.1", port);
        auto status = [&client](const std::string& code) {
            auto res = client.Get(("/lb/" + code + "/add/Ann/1").c_str());
            return res ? res->status : -1;
        };
        for (const auto& code : c.writeCodes) EXPECT_EQ(status(code), 200) << code;
        for (const auto& code : c.refused) EXPECT_EQ(status(code), 404) << code;
        // Checked in both cases: overriding the boards must leave the web root from the file in
        // force.
        auto page = client.Get("/");
        ASSERT_TRUE(page);
        EXPECT_EQ(page->body, "the page");
    }
}

TEST(ServiceProcess, HelpAndBadCommandLinesNeverShowAWriteCode) {
    ServiceProcess version({"--version"});
    EXPECT_EQ(version.exitCode(), 0);
    EXPECT_TRUE(std::regex_search(version.output(), std::regex(R"(^tepora-scores \d+\.\d+\.\d+\n$)"))) << version.output();
    ServiceProcess help({"--help"});
    EXPECT_EQ(help.exitCode(), 0);
    for (const char* says : {"--board", "--web-board", "--web-root", "0.0.0.0", "write code", "--add-rate",
                             "--max-connections-per-client", "--head-timeout", "--allow-private-network"})
        EXPECT_NE(help.output().find(says), std::string::npos) << says;
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    std::vector<Case> cases = {
        {{"--port", "0"}, "no board"},
        {{"--port", "0", "--board", "nocolon-Secret-code"}, "PUBLIC:PRIVATE"},
        {{"--port", "0", "--board", "pub:Secret/code"}, "PUBLIC:PRIVATE"},
        {{"--port", "0", "--board", "pub:Secret-code", "--board", "pub:Secret-code2"}, "two boards"},
        {{"--port", "70000", "--board", "pub:Secret-code"}, "port"},
        {{"--port", "0", "--board", "pub:Secret-code", "--web-root", "/nonexistent-folder"}, "--web-root"},
        {{"--port", "0", "--board", "pub:priv", "c:Secret-code"}, "not expected"},
        {{"--port", "0", "--board=pub:Secret-code", "--port", "x"}, "--port"},
        {{"--web-board", "pub:priv", "Secret-code"}, "not expected"},
        {{"Secret-code:x", "--board", "pub:priv"}, "not expected"},
        {{"--port", "0", "--board", "pub:Secret-code", "--add-rate", "-1"}, "--add-rate"},
    };
    testsupport::TempDir dir;
    std::ofstream(dir / "typo.conf") << "port = 0\nboards = pub:Secret-code\n";
    cases.push_back({{"--config", (dir / "typo.conf").string()}, "boards"});  // a mistyped name is no silent default
    for (const Case& c : cases) {
        ServiceProcess bad(c.args);
        EXPECT_EQ(bad.exitCode(), 2) << c.says;
        EXPECT_NE(bad.output().find(c.says), std::string::npos) << bad.output();
        EXPECT_EQ(bad.output().find("Secret"), std::string::npos) << bad.output();
    }
}

TEST(ServiceProcess, ServesFromAPostgresUriAndNeverShowsItsPassword) {
    testsupport::PostgresServer server;
    testsupport::TempDir dir;
    // The test server trusts every local login, so the password is only carried, never checked.
    const std::string uri = "postgresql://tepora:Db-pass-word@127.0.0.1:" + std::to_string(server.port()) + "/postgres";
    std::ofstream(dir / "scores.conf") << "db = " << uri << "\nport = 0\nboard = " << kBoard << "\n";
    const std::vector<std::vector<std::string>> starts = {
        {"--port", "0", "--board", kBoard, "--db", uri, "--db-pool", "2"},
        {"--config", (dir / "scores.conf").string()},
    };
    for (const auto& args : starts) {
        ServiceProcess service(args);
        int port = service.port();
        ASSERT_GT(port, 0) << service.output();
        httplib::Client client("127.0.0.1", port);
        auto res = client.Get(("/lb/" + kWriteCode + "/add/Ann/3").c_str());
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(WEXITSTATUS(service.stop(SIGTERM)), 0);
        EXPECT_NE(service.output().find("scores in postgresql://tepora:****@127.0.0.1"), std::string::npos)
            << service.output();
        EXPECT_EQ(service.output().find("Db-pass-word"), std::string::npos) << service.output();
    }
    EXPECT_EQ(server.query("SELECT score FROM scores"), "3\n");
    struct Refused {
        std::vector<std::string> args;
        int exitCode;
    };
    const std::vector<Refused> refused = {
        {{"--port", "0", "--board", kBoard, "--db", uri, "--db-pool", "many"}, 2},
        {{"--port", "0", "--board", kBoard, "--db=" + uri, "stray"}, 2},
        {{"--port", "0", "--board", kBoard, "--db", uri}, 1},  // the server is gone by then
    };
    for (const Refused& r : refused) {
        if (r.exitCode == 1) server.kill();
        ServiceProcess bad(r.args);
        EXPECT_EQ(bad.exitCode(), r.exitCode) << bad.output();
        EXPECT_EQ(bad.output().find("Db-pass-word"), std::string::npos) << bad.output();
    }
}

// A stop lets the requests under way finish but waits for no client: one that sends its
// head slowly, or keeps a connection open, is closed within the drain time.
TEST(ServiceProcess, SigtermStopsWithinTwoSecondsWhateverClientsDo) {
    testsupport::TempDir dir;
    ServiceProcess service({"--port", "0", "--db", (dir / "s.db").string(), "--board", kBoard, "--head-timeout", "60",
                            "--idle-timeout", "60"});
    int port = service.port();
    ASSERT_GT(port, 0) << service.output();
    scoreserver::testing::RawConnection idle(port);
    scoreserver::testing::RawConnection slow(port);
    slow.send("GET /lb/");
    std::atomic<bool> dripping{true};
    std::thread dripper([&] {
        while (dripping && slow.send("x")) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    });
    scoreserver::testing::RawConnection kept(port);
    kept.send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_EQ(kept.replies(1).size(), 1u);
    auto before = std::chrono::steady_clock::now();
    int status = service.stop(SIGTERM);
    auto took = std::chrono::steady_clock::now() - before;
    dripping = false;
    dripper.join();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << service.output();
    // The bound of the drain itself, not a speed goal: past it the stop waited on a client.
    EXPECT_LT(took, std::chrono::seconds(2)) << service.output();
    EXPECT_TRUE(idle.closedWithin(std::chrono::milliseconds(100)));
    EXPECT_TRUE(kept.closedWithin(std::chrono::milliseconds(100)));
}

}  // namespace
