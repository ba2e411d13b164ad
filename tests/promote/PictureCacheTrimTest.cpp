/*
 * Runs the cache trim on real files in a temporary folder, once for each table row, and compares
 * the names left on disk with the expected ones. A file's name is its place by age, because
 * makeFiles sets the write times one minute apart, so a kept list reads as which ages survived.
 * The trim must also log one line for each file that went.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "promote/PictureCacheTrim.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Files "0", "1", ... of the given sizes, each used a minute after the one before.
void makeFiles(const fs::path& folder, const std::vector<std::size_t>& sizes) {
    // Starting an hour back keeps the times of up to 60 files out of the future.
    const auto start = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const fs::path file = folder / std::to_string(i);
        std::ofstream(file, std::ios::binary) << std::string(sizes[i], 'x');
        // Set after the temporary stream has closed, since a later write would put the current
        // time back.
        fs::last_write_time(file, start + std::chrono::minutes(i));
    }
}

std::vector<std::string> left(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before the comparison.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(PictureCacheTrim, DropsTheLeastRecentlyUsedUntilCountAndSizeFit) {
    struct Case {
        const char* label;
        std::vector<std::size_t> sizes;  // oldest first
        std::size_t maxFiles;
        std::uintmax_t maxBytes;
        std::vector<std::string> kept;
    };
    // With sizes 5, 100, 10 and 50 bytes allowed, the newest makes 10 and the next would make 110,
    // so it goes and the 5-byte file behind it goes too.
    const Case cases[] = {
        {"within both limits", {10, 10, 10}, 3, 30, {"0", "1", "2"}},
        {"one file too many", {10, 10, 10}, 2, 100, {"1", "2"}},
        {"too many bytes", {10, 10, 10}, 5, 25, {"1", "2"}},
        {"a large old file goes first", {100, 10, 10}, 5, 50, {"1", "2"}},
        // Strictly by use: an older small file does not stay in place of a newer large one.
        {"older files go once one does not fit", {5, 100, 10}, 5, 50, {"2"}},
        {"the newest alone is past the limit", {10, 10, 60}, 5, 50, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::TempDir dir;
        makeFiles(dir.path(), c.sizes);
        testsupport::LogCapture log;
        promote::trimPictureCache(dir.path(), c.maxFiles, c.maxBytes);
        EXPECT_EQ(left(dir.path()), c.kept);
        EXPECT_EQ(log.count(engine::LogLevel::Info, "image cache full, removed the least recently used"),
                  static_cast<int>(c.sizes.size() - c.kept.size()));
    }
}
