/*
 * Turns picture bytes into RGBA pixels and pixels into PNG bytes through the stb libraries. The
 * file functions wrap reading and replacing around decodeImage and encodePng. A failure comes back
 * as an invalid image, an empty vector or false.
 */
#include "engine/image/ImageData.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>

#include "engine/base/FileBytes.h"
#include "engine/base/FileOps.h"
#include "engine/image/PngPreflight.h"

namespace engine {

namespace {

constexpr int kChannels = 4;

// context is the vector whose address encodePng passes along; the bytes are copied because data
// belongs to stb.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

// Widened before multiplying, since 30000 x 30000 x 4 would overflow an int.
bool ImageData::valid() const {
    return width > 0 && height > 0 &&
           rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels;
}

ImageData decodeImage(std::span<const std::uint8_t> bytes) {
    ImageData image;
    // stb takes the length as an int, so longer input is refused rather than cut.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return image;
    int w = 0, h = 0, channelsInFile = 0;
    // The header alone tells the size: a picture too large to hold is refused before decoding.
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channelsInFile) ||
        static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) > kMaxImagePixels)
        return image;
    if (!pngInflatesWithinItsSize(bytes)) return image;
    // kChannels makes stb deliver four bytes per pixel whatever the file holds, which the copy
    // below relies on.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h,
                                            &channelsInFile, kChannels);
    if (!pixels) return image;
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * kChannels);
    stbi_image_free(pixels);
    return image;
}

ImageData loadImageFile(const std::filesystem::path& file) {
    auto bytes = readFileBytes(file);
    return bytes ? decodeImage(*bytes) : ImageData{};
}

std::vector<std::uint8_t> encodePng(const ImageData& image) {
    std::vector<std::uint8_t> out;
    if (!image.valid()) return out;
    if (!stbi_write_png_to_func(appendBytes, &out, image.width, image.height, kChannels, image.rgba.data(),
                                image.width * kChannels)) {
        // Drops any bytes already appended, so that writePngFile can take empty as failure.
        out.clear();
    }
    return out;
}

bool writePngFile(const std::filesystem::path& file, const ImageData& image) {
    std::vector<std::uint8_t> png = encodePng(image);
    if (png.empty()) return false;
    // Written beside and renamed over, so that a failed write never leaves a partial picture.
    return fileOps().writeReplacing(file, png);
}

}  // namespace engine
