// The renderer's SSE2 operations over WebAssembly SIMD give x86's integer results.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "browser/NodeRunner.h"
#include "browser/Sse2OpsDigest.h"

namespace {

TEST(Sse2OnWasm, EveryOperationGivesTheDesktopsResults) {
    const std::string module = TEPORA_WEB_BUILD_DIR "/sse2-ops-digest.wasm";
    if (!std::filesystem::exists(module)) GTEST_SKIP() << "no " << module << " (make web builds it)";
    const std::string problem = testbrowser::nodeProblem();
    ASSERT_EQ(problem, "");
    // A 64-bit value takes 16 hexadecimal digits, zero-padded as in the module's own output, and
    // one more char for the terminating null.
    char expected[17];
    std::snprintf(expected, sizeof expected, "%016llx",
                  static_cast<unsigned long long>(testbrowser::sse2OpsDigest()));
    // firstLine drops the newline after the digest. A command that prints nothing gives an empty
    // string, which cannot match.
    EXPECT_EQ(testbrowser::firstLine(TEPORA_SSE2_DIGEST_RUN), expected);
}

}  // namespace
