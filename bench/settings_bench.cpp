// Cost of one settings write: a committed, fsynced SQLite row in a real file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/SettingsStore.h"

namespace {

std::filesystem::path makeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tepora-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

void BM_SettingsSetInt(benchmark::State& state) {
    std::filesystem::path folder = makeTempFolder();
    // Checked before the store is opened, so that it is never given an empty path.
    if (folder.empty()) {
        state.SkipWithError("cannot create a temp folder");
        return;
    }
    {
        // The inner block destroys the store before its folder is removed.
        auto store = engine::SettingsStore::open(folder);
        int v = 0;
        // The value rises with every write (1, 2, 3), so none repeats the one already stored.
        for (auto _ : state) store->setInt("highestScoreReached", ++v);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SettingsSetInt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
