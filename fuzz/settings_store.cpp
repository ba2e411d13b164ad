// A settings file damaged in any way: opening it must give a usable store (the file set
// aside and a fresh one started when need be), reads must answer, and a write must stick.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "engine/store/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

// One scratch folder per fuzzing process, emptied before every input.
const fs::path& scratch() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("tepora-fuzz-store-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

void writeFile(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& dir = scratch();
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    writeFile(dir / "settings.db", data, size);
    {
        auto store = engine::SettingsStore::open(dir);
        fuzzCheck(store != nullptr, "open gave no store");
        for (const auto& [key, value] : store->entries())
            fuzzCheck(store->hasKey(key), "a listed key is not there");
        store->setInt("HighestScoreReached", 42);
        store->setString("PLAYER_NAME", "fuzz");
        fuzzCheck(store->getInt("HighestScoreReached") == 42, "a value just set reads back wrong");
    }
    // What was written must be there on the next open, unless the store fell back to memory.
    auto again = engine::SettingsStore::open(dir);
    if (again->persistent())
        fuzzCheck(again->getInt("HighestScoreReached") == 42, "a written value is gone after reopening");
    return 0;
}
