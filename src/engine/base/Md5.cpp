/*
 * Computes MD5 digests of a byte span or a whole file by feeding an Md5Digest and then asking it
 * for the hex text, which ends the computation.
 */
#include "engine/base/Md5.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "engine/base/Md5Digest.h"

namespace engine {

namespace {

std::runtime_error fileError(const std::filesystem::path& file, int err) {
    return std::runtime_error(file.string() + ": " + std::strerror(err));
}

}  // namespace

std::string md5Hex(std::span<const std::uint8_t> bytes) {
    Md5Digest digest;
    digest.update(bytes);
    return digest.hex();
}

std::string md5FileHex(const std::filesystem::path& file) {
    std::unique_ptr<std::FILE, decltype(&std::fclose)> in(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!in) throw fileError(file, errno);
    Md5Digest digest;
    // Reading in 64 KiB pieces keeps memory use independent of the file's size.
    std::array<std::uint8_t, 64 * 1024> buffer;
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), in.get())) > 0) digest.update({buffer.data(), n});
    // fread returns 0 at the end and on an error alike; without this check a partly read file
    // would yield a digest.
    if (std::ferror(in.get())) throw fileError(file, errno);
    return digest.hex();
}

}  // namespace engine
