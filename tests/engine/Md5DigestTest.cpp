#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

#include "engine/base/Md5Digest.h"

namespace {

// The reference digest, from OpenSSL.
std::string opensslMd5(const std::vector<std::uint8_t>& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0x0F];
    }
    return out;
}

std::vector<std::uint8_t> sampleBytes(std::size_t n) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>((i * 131 + 7) % 256);
    return bytes;
}

}  // namespace

// Every length up to three blocks crosses each padding case: the length fitting
// in the last block, just not fitting (56 to 63 bytes over), and whole blocks.
TEST(Md5Digest, MatchesOpensslForEveryLengthUpToThreeBlocks) {
    for (std::size_t n = 0; n <= 3 * 64 + 1; ++n) {
        const auto bytes = sampleBytes(n);
        engine::Md5Digest digest;
        digest.update(bytes);
        EXPECT_EQ(digest.hex(), opensslMd5(bytes)) << n << " bytes";
    }
}

TEST(Md5Digest, FeedingInPiecesGivesTheSameDigest) {
    const auto bytes = sampleBytes(100'003);
    const std::string whole = opensslMd5(bytes);
    for (std::size_t piece : {1u, 3u, 63u, 64u, 65u, 4096u}) {
        engine::Md5Digest digest;
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            digest.update(std::span(bytes).subspan(at, std::min(piece, bytes.size() - at)));
        EXPECT_EQ(digest.hex(), whole) << "pieces of " << piece;
    }
}
