/*
 * Serialises a picture pack into one byte vector: magic, version, entry count, then the pictures
 * and after them the data entries. writePicturePack passes a single ByteWriter through
 * writePicture and writeData, which append as they go, so the order of the calls is the layout of
 * the pack. A picture is coded in several ways and the candidate with the smallest weighed size is
 * kept. The count goes out before the entries, so one failed entry discards the whole output.
 */
#include "engine/desktop/PicturePackWriter.h"

#include <zlib.h>

#include <bit>
#include <cstdint>
#include <span>
#include <string>

#include "engine/image/PictureCoding.h"
#include "engine/image/PixelModel.h"

namespace engine {

namespace {

class ByteWriter {
public:
    void u8(std::uint8_t v) { out_.push_back(v); }
    void u16(std::uint16_t v) { little(v, 2); }
    void u32(std::uint32_t v) { little(v, 4); }
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    void bytes(std::span<const std::uint8_t> data) { out_.insert(out_.end(), data.begin(), data.end()); }
    // The length is cut to 16 bits, so callers check nameFits first.
    void name(const std::string& text) {
        u16(static_cast<std::uint16_t>(text.size()));
        bytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    }
    // Appends u32 length and the zlib stream of data; false when zlib failed.
    bool deflated(std::span<const std::uint8_t> data, PackDeflate how) {
        const auto packed = deflate(data, how);
        // Even for no data a zlib stream has a header and a check value, so an empty result can
        // only mean failure.
        if (packed.empty()) return false;
        u32(static_cast<std::uint32_t>(packed.size()));
        bytes(packed);
        return true;
    }
    // The zlib stream of data (empty when zlib failed).
    static std::vector<std::uint8_t> deflate(std::span<const std::uint8_t> data, PackDeflate how) {
        // compressBound gives the worst case, so the buffer has room for any result; compress2
        // then sets length to the real size.
        uLongf length = compressBound(static_cast<uLong>(data.size()));
        std::vector<std::uint8_t> packed(length);
        if (compress2(packed.data(), &length, data.data(), static_cast<uLong>(data.size()),
                      how == PackDeflate::Stored ? Z_NO_COMPRESSION : Z_BEST_COMPRESSION) != Z_OK)
            return {};
        packed.resize(length);
        return packed;
    }
    std::vector<std::uint8_t> take() { return std::move(out_); }

private:
    // Lowest byte first on any host: 0x1234 with count 2 gives 34 12.
    void little(std::uint32_t v, int count) {
        for (int i = 0; i < count; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::vector<std::uint8_t> out_;
};

// About what brotli leaves of deflate's size for these layouts, which the modelled
// coding (not compressible further) is weighed against (measured on the game's
// pictures: 0.69 overall, most between 0.6 and 0.85; 0.75 gives the smallest pack).
constexpr double kBrotliShare = 0.75;

bool nameFits(const std::string& name) { return !name.empty() && name.size() <= UINT16_MAX; }

bool writePicture(ByteWriter& out, const Picture& picture, PackDeflate how) {
    if (!picture.image || !picture.image->valid() || !nameFits(picture.name) ||
        picture.width() > kPackMaxSide || picture.height() > kPackMaxSide)
        return false;
    out.u8(kPackPictureEntry);
    out.name(picture.name);
    out.u32(static_cast<std::uint32_t>(picture.width()));
    out.u32(static_cast<std::uint32_t>(picture.height()));
    out.f32(picture.pivot.x);
    out.f32(picture.pivot.y);
    const auto& rgba = picture.image->rgba;
    // The modelled coding, with the pixels' check value as a zlib stream ends with it ...
    std::vector<std::uint8_t> best = encodePixels(rgba, picture.width(), picture.height());
    // Taken over the RGBA pixels, not the coded bytes, and appended highest byte first, unlike the
    // pack's other numbers.
    const auto check = static_cast<std::uint32_t>(adler32(1, rgba.data(), static_cast<uInt>(rgba.size())));
    for (int i = 3; i >= 0; --i) best.push_back(static_cast<std::uint8_t>(check >> (8 * i)));
    auto bestCoding = PictureCoding::Modelled;
    // Stays 0 for the modelled coding; otherwise the layout's size before deflate.
    std::size_t codedSize = 0;
    // ... unless a layout for deflate packs smaller (stored, as brotli will pack it).
    double bestSize = static_cast<double>(best.size());
    std::span<const std::uint8_t> bestLayout;
    const auto layouts = encodePicture(rgba, picture.width(), picture.height());
    for (const auto& coded : layouts) {
        auto packed = ByteWriter::deflate(coded.bytes, PackDeflate::Best);
        if (packed.empty()) return false;
        // For Stored, 1000 deflated bytes count as 750 and beat a modelled 800; for Best they
        // count as 1000 and lose.
        const double size =
            static_cast<double>(packed.size()) * (how == PackDeflate::Stored ? kBrotliShare : 1.0);
        if (size < bestSize) {
            bestSize = size;
            best = std::move(packed);
            bestCoding = coded.coding;
            codedSize = coded.bytes.size();
            // Only a view into layouts, which must therefore stay alive and unchanged until the
            // winner is deflated again below.
            bestLayout = coded.bytes;
        }
    }
    // The contest was run on deflate at its best level, so for Stored the winner is made again
    // uncompressed, still as a zlib stream. An empty bestLayout means the modelled coding won and
    // best stays as it is.
    if (how == PackDeflate::Stored && !bestLayout.empty()) {
        best = ByteWriter::deflate(bestLayout, how);
        if (best.empty()) return false;
    }
    out.u8(static_cast<std::uint8_t>(bestCoding));
    out.u32(static_cast<std::uint32_t>(codedSize));
    out.u32(static_cast<std::uint32_t>(best.size()));
    out.bytes(best);
    return true;
}

bool writeData(ByteWriter& out, const std::string& name, const std::vector<std::uint8_t>& bytes,
               PackDeflate how) {
    if (!nameFits(name) || bytes.size() > UINT32_MAX) return false;
    out.u8(kPackDataEntry);
    out.name(name);
    out.u32(static_cast<std::uint32_t>(bytes.size()));
    return out.deflated(bytes, how);
}

}  // namespace

std::vector<std::uint8_t> writePicturePack(const PicturePack& pack, PackDeflate deflate) {
    ByteWriter out;
    out.bytes({reinterpret_cast<const std::uint8_t*>(kPackMagic), sizeof kPackMagic});
    out.u32(kPackVersion);
    out.u32(static_cast<std::uint32_t>(pack.pictures.size() + pack.data.size()));
    for (const auto& picture : pack.pictures)
        if (!picture || !writePicture(out, *picture, deflate)) return {};
    for (const auto& [name, bytes] : pack.data)
        if (!bytes || !writeData(out, name, *bytes, deflate)) return {};
    return out.take();
}

}  // namespace engine
