// The web leaderboard client's cost per frame while 10 uploads wait on a service that
// never answers (a loopback socket that accepts nothing), next to the same frame with
// nothing in flight. Reports the mean and the worst frame in CPU time of the main thread.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "foundation/AppSettings.h"
#include "scores/HighScores.h"

namespace {

constexpr int kInFlight = 10;
constexpr std::int64_t kFrameNs = 16'666'667;

// A listening socket on 127.0.0.1 that never accepts: connections complete in its
// queue, requests go out, and no reply ever comes.
struct SilentService {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    SilentService() {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(fd, 64) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            port = ntohs(addr.sin_port);
    }
    ~SilentService() { ::close(fd); }
};

double threadCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

void runFrames(benchmark::State& state, int inFlight) {
    SilentService service;
    if (service.port == 0) {
        state.SkipWithError("no loopback socket");
        return;
    }
    AppSettings::set("webURL", "http://127.0.0.1:" + std::to_string(service.port) + "/lb/");
    engine::EngineConfig cfg;
    cfg.http.timeoutMs = 3'600'000;  // they stay in flight for the whole measurement
    engine::Engine eng(cfg);
    auto* scores = eng.createObject("HighScores")->addComponent<HighScores>();
    for (int i = 0; i < inFlight; ++i) scores->addNewHighScore("Player" + std::to_string(1000 + i), i);
    for (int i = 0; i < 10; ++i) eng.runFrame(kFrameNs);  // connections made, requests sent

    double worst = 0, total = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        double before = threadCpuNs();
        eng.runFrame(kFrameNs);
        double spent = threadCpuNs() - before;
        worst = std::max(worst, spent);
        total += spent;
        ++frames;
    }
    state.counters["in_flight"] = static_cast<double>(inFlight);
    state.counters["still_busy"] = eng.http().busy() ? 1 : 0;
    state.counters["mean_frame_us"] = frames ? total / static_cast<double>(frames) / 1e3 : 0;
    state.counters["worst_frame_us"] = worst / 1e3;
    AppSettings::clearOverrides();
}

void BM_FrameWithNothingInFlight(benchmark::State& state) { runFrames(state, 0); }
void BM_FrameWithTenUploadsInFlight(benchmark::State& state) { runFrames(state, kInFlight); }

BENCHMARK(BM_FrameWithNothingInFlight);
BENCHMARK(BM_FrameWithTenUploadsInFlight);

}  // namespace

BENCHMARK_MAIN();
