/*
 * Checks the MD5 helpers against published digests, then uses the digest of bytes in memory as the
 * reference for that of a file. A file that cannot be read must throw with the system's reason,
 * not return a digest.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "engine/base/Md5.h"
#include "support/TempDir.h"

using engine::md5FileHex;
using engine::md5Hex;

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace

TEST(Md5, KnownDigests) {
    struct Case {
        std::string input;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
    };
    for (const Case& c : cases) EXPECT_EQ(md5Hex(bytesOf(c.input)), c.digest) << c.input;
}

TEST(Md5, FileDigestMatchesItsBytes) {
    testsupport::TempDir dir;
    // Opening and closing the stream leaves an existing file of zero bytes, whose digest equals
    // that of empty input.
    std::ofstream(dir / "empty.json").close();
    EXPECT_EQ(md5FileHex(dir / "empty.json"), "d41d8cd98f00b204e9800998ecf8427e");

    // Larger than one read buffer, so the digest spans several reads.
    std::string big(200 * 1024 + 17, '\0');
    // The pattern repeats every 251 bytes, which fits no power-of-two buffer, so a block read
    // twice or out of order would change the digest.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 % 251);
    std::ofstream(dir / "big.bin", std::ios::binary) << big;
    EXPECT_EQ(md5FileHex(dir / "big.bin"), md5Hex(bytesOf(big)));
}

TEST(Md5, UnreadableFileThrowsWithTheCause) {
    testsupport::TempDir dir;
    try {
        md5FileHex(dir / "absent.json");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
    }
    // A folder exists but has no bytes to read, so it must throw as well.
    EXPECT_THROW(md5FileHex(dir.path()), std::runtime_error);
}
