/*
 * Checks hasGpuDevice on temporary folders that play the device directory, filled with empty files
 * because the entry names decide.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/sdl/GpuProbe.h"
#include "support/TempDir.h"

namespace {

TEST(GpuProbe, SeesRenderNodesAndNvidiaDevices) {
    testsupport::TempDir dev;
    EXPECT_FALSE(platform::sdl::hasGpuDevice(dev.path()));
    std::filesystem::create_directories(dev / "dri");
    std::ofstream(dev / "dri" / "by-path-unrelated");
    EXPECT_FALSE(platform::sdl::hasGpuDevice(dev.path()));
    std::ofstream(dev / "dri" / "renderD128");
    EXPECT_TRUE(platform::sdl::hasGpuDevice(dev.path()));
    // A fresh folder is needed here: renderD128 in the first one would already give true.
    testsupport::TempDir other;
    std::ofstream(other / "nvidia0");
    EXPECT_TRUE(platform::sdl::hasGpuDevice(other.path()));
}

}  // namespace
