// The renderer's SSE2 operations over WebAssembly SIMD give x86's integer results.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "web/Sse2OpsDigest.h"

namespace {

// The first line the command prints.
std::string firstLine(const std::string& command) {
    std::string out;
    // If the command cannot be started, the result is empty and the comparison with the digest
    // fails.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        // c is an int so that EOF stays distinct from the byte 0xFF.
        for (int c; (c = std::fgetc(pipe)) != EOF && c != '\n';) out += static_cast<char>(c);
        pclose(pipe);
    }
    return out;
}

TEST(Sse2OnWasm, EveryOperationGivesTheDesktopsResults) {
    const std::string module = TEPORA_WEB_BUILD_DIR "/sse2-ops-digest.wasm";
    // The module and node are both optional on a developer's machine, so a missing one skips the
    // test.
    if (!std::filesystem::exists(module)) GTEST_SKIP() << "no " << module << " (make web builds it)";
    if (std::system("node --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "node is not installed";
    // Sixteen hex digits and the closing null; the zero padding keeps the text the same length for
    // small values.
    char expected[17];
    std::snprintf(expected, sizeof expected, "%016llx",
                  static_cast<unsigned long long>(testweb::sse2OpsDigest()));
    EXPECT_EQ(firstLine(TEPORA_SSE2_DIGEST_RUN), expected);
}

}  // namespace
