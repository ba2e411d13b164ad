// Load for the failover test: threads that add distinct names through one address for a
// while and write down each reply, so that the test can check every acknowledged name
// against the database afterwards.
//
//   tepora-cluster-client PORT WRITE_CODE SECONDS THREADS PREFIX OUT_FILE
//
// OUT_FILE gets one line per request: "MS STATUS NAME" (MS since the Unix epoch, STATUS -1
// for a connection error or time-out). Standard output gets the counts by status.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

long long nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

struct Outcome {
    long long ms;
    int status;
    std::string name;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s PORT WRITE_CODE SECONDS THREADS PREFIX OUT_FILE\n", argv[0]);
        return 2;
    }
    const int port = std::atoi(argv[1]);
    const std::string code = argv[2];
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[3]));
    const int threads = std::atoi(argv[4]);
    const std::string prefix = argv[5];
    std::mutex mutex;
    std::vector<Outcome> outcomes;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            httplib::Client client("127.0.0.1", port);
            client.set_connection_timeout(2);
            client.set_read_timeout(5);
            std::vector<Outcome> mine;
            for (int n = 0; std::chrono::steady_clock::now() < until; ++n) {
                const std::string name = prefix + "-" + std::to_string(t) + "-" + std::to_string(n);
                auto res = client.Get(("/lb/" + code + "/add/" + name + "/" + std::to_string(n)).c_str());
                int status = res ? res->status : -1;
                mine.push_back({nowMs(), status, name});
                // A refused or broken request is not hammered again at once.
                if (status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            std::lock_guard lock(mutex);
            outcomes.insert(outcomes.end(), mine.begin(), mine.end());
        });
    }
    for (auto& w : workers) w.join();
    std::FILE* out = std::fopen(argv[6], "w");
    if (!out) return 1;
    std::map<int, int> counts;
    for (const Outcome& o : outcomes) {
        std::fprintf(out, "%lld %d %s\n", o.ms, o.status, o.name.c_str());
        ++counts[o.status];
    }
    std::fclose(out);
    for (auto [status, count] : counts) std::printf("status %d: %d\n", status, count);
    return 0;
}
