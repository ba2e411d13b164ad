/*
 * Computes MD5 digests as lowercase hex text, for bytes in memory or for a file read in 64 KB
 * pieces. Both functions feed an Md5Digest and then ask for its hex once; failures of OpenSSL or
 * of the file arrive as std::runtime_error.
 */
#include "engine/Md5.h"

#include <openssl/evp.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace engine {

namespace {

// An MD5 computation fed piece by piece.
class Md5Digest {
public:
    Md5Digest() : ctx_(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
        if (!ctx_ || EVP_DigestInit_ex(ctx_.get(), EVP_md5(), nullptr) != 1) {
            throw std::runtime_error("MD5 is not available");
        }
    }

    void update(const void* data, std::size_t size) {
        if (EVP_DigestUpdate(ctx_.get(), data, size) != 1) throw std::runtime_error("MD5 update failed");
    }

    // Finishes the computation, so call it once, after the last update.
    std::string hex() {
        std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
        unsigned int size = 0;
        if (EVP_DigestFinal_ex(ctx_.get(), digest.data(), &size) != 1)
            throw std::runtime_error("MD5 final failed");
        static constexpr char kHex[] = "0123456789abcdef";
        std::string out;
        for (unsigned int i = 0; i < size; ++i) {
            // High half first: byte 0xA7 becomes "a7".
            out += kHex[digest[i] >> 4];
            out += kHex[digest[i] & 0x0F];
        }
        return out;
    }

private:
    // The deleter frees the context even when the constructor throws after allocating it.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx_;
};

std::runtime_error fileError(const std::filesystem::path& file, int err) {
    return std::runtime_error(file.string() + ": " + std::strerror(err));
}

}  // namespace

std::string md5Hex(std::span<const std::uint8_t> bytes) {
    Md5Digest digest;
    digest.update(bytes.data(), bytes.size());
    return digest.hex();
}

std::string md5FileHex(const std::filesystem::path& file) {
    // The unique_ptr closes the file on every way out, including a throw from update.
    std::unique_ptr<std::FILE, decltype(&std::fclose)> in(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!in) throw fileError(file, errno);
    Md5Digest digest;
    std::array<char, 64 * 1024> buffer;
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), in.get())) > 0) digest.update(buffer.data(), n);
    // fread returns 0 at the end of the file and on an error alike; without this check a failed
    // read would yield the digest of only part of the file.
    if (std::ferror(in.get())) throw fileError(file, errno);
    return digest.hex();
}

}  // namespace engine
