// The leaderboard service under load: 32 loopback clients at once, each request on a new
// connection, against a real SQLite file. Reports requests per second and the 99th
// percentile latency for add and pipe, next to a bare HTTP server under the same load.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "scoreserver/ScoreService.h"

namespace {

constexpr int kClients = 32;
// One load is 32 * 40 = 1280 requests, so the three iterations of a benchmark send 3840.
constexpr int kRequestsPerClient = 40;
constexpr int kPrefilledNames = 1000;
// The paths below use this code for reading (pipe) and kPrivate for writing (add).
const std::string kPublic = "0123456789abcdef01234567";
const std::string kPrivate = "Bench-write-code-0123456789abcdefghijklmnopq";

using Clock = std::chrono::steady_clock;

std::filesystem::path makeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tepora-bench-XXXXXX").string();
    // mkdtemp replaces the six X's in the string's own buffer, so pattern must be writable and
    // already holds the folder's name on return. A failure gives an empty path.
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

// Runs kClients threads of kRequestsPerClient GETs each against port; the latency of every
// answered request in microseconds, and how many failed.
struct LoadResult {
    std::vector<double> latenciesUs;
    int failures = 0;
    // Wall time of the whole load, from before the first thread starts until the last one is
    // joined.
    double seconds = 0;
};

// path is called from all client threads at once, so it must not change shared state without a
// lock.
LoadResult runLoad(int port, const std::function<std::string(int client, int request)>& path) {
    // One slot per client, sized before any thread starts: each thread writes only to its own
    // index, so no lock is needed.
    std::vector<std::vector<double>> perClient(kClients);
    std::vector<int> failures(kClients, 0);
    auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c) {
        // c is copied because the loop goes on changing it. The rest is captured by reference,
        // which holds because the threads are joined before this function returns.
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_connection_timeout(5);
            client.set_read_timeout(5);
            for (int r = 0; r < kRequestsPerClient; ++r) {
                auto t0 = Clock::now();
                auto res = client.Get(path(c, r).c_str());
                auto us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
                // res is empty when the connection failed or timed out, so it is tested before its
                // status. Failed requests are counted but leave no latency.
                if (res && res->status == 200) {
                    perClient[c].push_back(us);
                } else {
                    ++failures[c];
                }
            }
        });
    }
    for (auto& t : threads) t.join();
    LoadResult result;
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (int c = 0; c < kClients; ++c) {
        result.latenciesUs.insert(result.latenciesUs.end(), perClient[c].begin(), perClient[c].end());
        result.failures += failures[c];
    }
    return result;
}

// Sorts r's latencies in place. The check for an empty list must come first, since size() - 1
// would wrap around on it.
void report(benchmark::State& state, LoadResult& r) {
    if (r.latenciesUs.empty()) {
        state.SkipWithError("no request was answered");
        return;
    }
    std::sort(r.latenciesUs.begin(), r.latenciesUs.end());
    // Rounds down to a real sample: with 3840 latencies, q = 0.99 gives 3800.61 and so index 3800.
    auto at = [&r](double q) { return r.latenciesUs[static_cast<std::size_t>(q * (r.latenciesUs.size() - 1))]; };
    // Counts only requests answered with 200. The loads run one after another, so their summed
    // seconds are the right divisor.
    state.counters["req_per_s"] = static_cast<double>(r.latenciesUs.size()) / r.seconds;
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["failed"] = r.failures;
}

// A started service on a fresh file, with a board of kPrefilledNames rows.
struct BenchService {
    // Declared before service and filled before the constructor's body, which puts the database
    // file inside it.
    std::filesystem::path folder = makeTempFolder();
    std::unique_ptr<scoreserver::ScoreService> service;

    BenchService() {
        scoreserver::ServiceConfig config;
        config.database = folder / "scores.db";
        config.boards = {{kPublic, kPrivate}};
        config.threads = 16;  // the standalone program's default
        config.abuse.addsPerSecond = 0;  // every client here is one address
        std::string error;
        service = scoreserver::ScoreService::start(config, error);
        // Leaves service null, which each benchmark checks before its loop.
        if (!service) return;
        httplib::Client client("127.0.0.1", service->port());
        // One client adds the rows in turn inside the constructor, so the prefill is over before
        // any measuring starts.
        for (int i = 0; i < kPrefilledNames; ++i)
            client.Get(("/lb/" + kPrivate + "/add/player" + std::to_string(i) + "/" + std::to_string(i)).c_str());
    }
    ~BenchService() {
        // The service goes first, so that it no longer uses the database when the folder is
        // deleted. The error code keeps remove_all from throwing out of a destructor.
        service.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

void BM_ServiceAdd(benchmark::State& state) {
    BenchService bench;
    if (!bench.service) return state.SkipWithError("the service did not start");
    LoadResult total;
    for (auto _ : state) {
        // Client 5 sends the scores 0 to 39 under the name client5, and each iteration repeats
        // them, so the load uses 32 names however long it runs.
        auto r = runLoad(bench.service->port(), [](int c, int i) {
            return "/lb/" + kPrivate + "/add/client" + std::to_string(c) + "/" + std::to_string(i);
        });
        total.latenciesUs.insert(total.latenciesUs.end(), r.latenciesUs.begin(), r.latenciesUs.end());
        total.failures += r.failures;
        total.seconds += r.seconds;
    }
    report(state, total);
}
// The work happens in other threads, so real time is used; the main thread's CPU time would miss
// it.
BENCHMARK(BM_ServiceAdd)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ServicePipe(benchmark::State& state) {
    BenchService bench;
    if (!bench.service) return state.SkipWithError("the service did not start");
    LoadResult total;
    for (auto _ : state) {
        auto r = runLoad(bench.service->port(), [](int, int) { return "/lb/" + kPublic + "/pipe/10"; });
        total.latenciesUs.insert(total.latenciesUs.end(), r.latenciesUs.begin(), r.latenciesUs.end());
        total.failures += r.failures;
        total.seconds += r.seconds;
    }
    report(state, total);
}
BENCHMARK(BM_ServicePipe)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same HTTP server and load, answering a fixed text without a database.
void BM_BareHttpBaseline(benchmark::State& state) {
    httplib::Server server;
    // 16 workers, as in BenchService, so that the two results can be compared. The server takes
    // ownership of the pool.
    server.new_task_queue = [] { return new httplib::ThreadPool(16); };
    server.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("OK\n", "text/plain"); });
    int listenSocket = -1;
    // This callback is how the listening socket's descriptor is obtained. It replaces the
    // library's own, so the default options are applied by hand.
    server.set_socket_options([&listenSocket](socket_t sock) {
        httplib::default_socket_options(sock);
        listenSocket = sock;
    });
    // Runs the callback above, so listenSocket is set when it returns. The socket already listens
    // by then; the second listen only changes its queue length.
    int port = server.bind_to_any_port("127.0.0.1");
    ::listen(listenSocket, 256);  // the same accept queue as the service's
    // listen_after_bind blocks until stop() is called, so it needs a thread of its own.
    std::thread thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    LoadResult total;
    for (auto _ : state) {
        auto r = runLoad(port, [](int, int) { return std::string("/ok"); });
        total.latenciesUs.insert(total.latenciesUs.end(), r.latenciesUs.begin(), r.latenciesUs.end());
        total.failures += r.failures;
        total.seconds += r.seconds;
    }
    // Must come before the join: it makes listen_after_bind return, without which the join would
    // wait for ever.
    server.stop();
    thread.join();
    report(state, total);
}
BENCHMARK(BM_BareHttpBaseline)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
