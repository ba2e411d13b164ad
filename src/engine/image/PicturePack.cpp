/*
 * Turns the bytes of a pack into pictures and data files in memory and registers them with a
 * Resources. The reader's constructor checks the header; each step() then either reads one entry
 * through readEntry or, while a modelled picture is half decoded, more of its rows through
 * continueDecoding. Both work on one ReadState, which holds the results so far, the bytes that may
 * still be inflated and the error. take() runs the remaining steps and gives the pack out only
 * when no step failed and no bytes are left over, so loadPicturePack registers a whole pack or
 * nothing.
 */
#include "engine/image/PicturePack.h"

#include <stb_image.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/base/FileOps.h"
#include "engine/base/Log.h"
#include "engine/image/PictureCoding.h"
#include "engine/image/PixelModel.h"

namespace engine {

namespace {

// Reads fields in order; once a read runs past the end, every later one gives
// zeros and ok() stays false.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool ok() const { return ok_; }
    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }

    std::uint8_t u8() { return static_cast<std::uint8_t>(little(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(little(2)); }
    std::uint32_t u32() { return little(4); }
    float f32() { return std::bit_cast<float>(u32()); }
    std::span<const std::uint8_t> bytes(std::size_t size) {
        // Comparing size with what remains, rather than adding it to pos_, cannot wrap for a
        // length near 2^32. Testing ok_ as well stops a shorter read from succeeding after a
        // longer one has failed.
        if (!ok_ || size > remaining()) {
            ok_ = false;
            return {};
        }
        pos_ += size;
        return bytes_.subspan(pos_ - size, size);
    }

private:
    // Goes from the last byte to the first, as the last is the most significant: 2C 01 gives 0x01,
    // then 0x012C = 300. A failed read is an empty field, so the loop does not run and the value
    // is 0.
    std::uint32_t little(std::size_t count) {
        const auto field = bytes(count);
        std::uint32_t v = 0;
        for (std::size_t i = field.size(); i-- > 0;) v = v << 8 | field[i];
        return v;
    }
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// Deflate cannot shrink anything more than about 1032 to 1: a size beyond that
// is a broken one, refused before its memory is taken.
constexpr std::size_t kDeflateMaxRatio = 1032;
// The pixel model's most likely decision still costs a thousandth of a bit or
// more (engine/PixelModel.cpp), so one byte of it stands for at most about
// 23,500 bytes of pixels.
constexpr std::size_t kModelMaxRatio = 24 * 1024;

bool fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
}

// Whether a zlib stream of that length may inflate to size bytes within the pack's budget.
bool plausible(std::size_t deflated, std::size_t size, std::size_t& budget) {
    // Dividing size cannot overflow as multiplying deflated could, and rounds down: 10 deflated
    // bytes may claim up to 11,351. INT_MAX is there because stb takes its lengths as int. The
    // budget test also keeps the subtraction below from wrapping.
    if (size > budget || size / kDeflateMaxRatio > deflated || deflated > static_cast<std::size_t>(INT_MAX))
        return false;
    budget -= size;
    return true;
}

// zlib's check value of the inflated bytes, which stb's inflater does not look at.
// Sixteen bytes at a time: the sums at each group's end are the byte-by-byte ones,
// with a shorter chain of additions (half the time of the plain loop).
std::uint32_t adler32(std::span<const std::uint8_t> bytes) {
    constexpr std::uint32_t kBase = 65521;
    constexpr std::size_t kRun = 5552;  // the most bytes before the sums could overflow
    constexpr std::size_t kGroup = 16;
    std::uint32_t a = 1, b = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t end = std::min(bytes.size(), i + kRun);
        for (; i + kGroup <= end; i += kGroup) {
            std::uint32_t sum = 0, weighted = 0;
            for (std::size_t k = 0; k < kGroup; ++k) {
                sum += bytes[i + k];
                weighted += static_cast<std::uint32_t>(kGroup - k) * bytes[i + k];
            }
            // Byte k enters a and is then counted in b once for itself and once for each byte
            // after it in the group, 16 - k times; the a from before the group counts 16 times, so
            // b has to be updated before a. Sixteen bytes of 1 from a = 1, b = 0 give b = 16 + 136
            // = 152 and a = 17, the same as adding up 2 to 17.
            b += static_cast<std::uint32_t>(kGroup) * a + weighted;
            a += sum;
        }
        // A full run is 347 whole groups, so only the last run can leave bytes for this loop.
        for (; i < end; ++i) {
            a += bytes[i];
            b += a;
        }
        // The run length relies on both sums starting below kBase, so both are reduced after each
        // run.
        a %= kBase;
        b %= kBase;
    }
    return b << 16 | a;
}

// Inflates a zlib stream that must give exactly out.size() bytes, its check value included.
bool inflateExactly(std::span<const std::uint8_t> deflated, std::vector<std::uint8_t>& out) {
    constexpr std::size_t kCheckSize = 4;
    if (deflated.size() < kCheckSize) return false;
    const int got = stbi_zlib_decode_buffer(reinterpret_cast<char*>(out.data()), static_cast<int>(out.size()),
                                            reinterpret_cast<const char*>(deflated.data()),
                                            static_cast<int>(deflated.size()));
    // A negative result is stb's failure; a smaller count means the stream ended early.
    if (got < 0 || static_cast<std::size_t>(got) != out.size()) return false;
    const auto check = deflated.last(kCheckSize);
    const std::uint32_t stored = std::uint32_t{check[0]} << 24 | std::uint32_t{check[1]} << 16 |
                                 std::uint32_t{check[2]} << 8 | check[3];
    return stored == adler32(out);
}

constexpr std::size_t kCheckSize = 4;

std::uint32_t bigEndian(std::span<const std::uint8_t> four) {
    return std::uint32_t{four[0]} << 24 | std::uint32_t{four[1]} << 16 | std::uint32_t{four[2]} << 8 | four[3];
}

// A picture in the modelled coding, decoded a few rows at a time: its pixels end
// with their check value (big-endian, as zlib's).
struct ModelledPicture {
    std::shared_ptr<Picture> picture;
    // The decoder writes into this image's rgba through a span, so the vector must not be resized
    // while the decoder is at work.
    std::unique_ptr<ImageData> image;
    std::uint32_t check = 0;
    std::unique_ptr<PixelDecoder> decoder;
};

// About this many pixels a step, a millisecond or two of decoding.
constexpr int kPixelsPerStep = 32 * 1024;

// What reading a pack keeps track of.
struct ReadState {
    PicturePack pack;
    std::size_t budget = kPackMaxInflated;  // bytes left to inflate
    std::string error;
    // While this is set, step() reads no new entry, which keeps the pictures in the pack's order.
    std::optional<ModelledPicture> decoding;  // a modelled picture not yet whole
};

// Decodes some more rows of the modelled picture; false once its pixels proved broken.
bool continueDecoding(ReadState& state) {
    ModelledPicture& m = *state.decoding;
    // A picture 1000 pixels wide gets 32 rows a step. The width is at least 1, as readPicture has
    // checked. decodeRows gives false while rows remain, which is success here.
    if (!m.decoder->decodeRows(std::max(1, kPixelsPerStep / m.image->width))) return true;
    // decodeRows also gives true when decoding failed, so ok() is asked before the check value is
    // computed.
    const bool good = m.decoder->ok() && adler32(m.image->rgba) == m.check;
    if (good) {
        m.picture->image = std::make_shared<const ImageData>(std::move(*m.image));
        state.pack.pictures.push_back(std::move(m.picture));
    }
    // A good picture has been moved into the pack by now, leaving m.picture null, so the name is
    // taken only for the error. It is copied before reset(), which destroys what m refers to.
    const std::string name = m.picture ? m.picture->name : "";
    state.decoding.reset();
    return good || fail(state.error, "the pixels of picture '" + name + "' are broken");
}

bool readPicture(ByteReader& in, const std::string& name, ReadState& state) {
    std::string& error = state.error;
    const std::uint32_t width = in.u32(), height = in.u32();
    const float pivotX = in.f32(), pivotY = in.f32();
    const std::uint8_t coding = in.u8();
    const std::uint32_t codedSize = in.u32();
    const auto deflated = in.bytes(in.u32());
    // One test covers all the reads above, since a failed read gives zeros and is remembered. None
    // of the values may be used before it.
    if (!in.ok()) return fail(error, "picture '" + name + "' is cut short");
    if (width < 1 || height < 1 || width > kPackMaxSide || height > kPackMaxSide)
        return fail(error, "picture '" + name + "' has a bad size");
    if (!std::isfinite(pivotX) || !std::isfinite(pivotY))
        return fail(error, "picture '" + name + "' has a bad pivot");
    if (coding >= kPictureCodings)
        return fail(error, "picture '" + name + "' has unknown coding " + std::to_string(coding));
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    // With both sides at most 4096 this is at most 64 MiB, so neither the product nor the int
    // casts overflow.
    const std::size_t size = std::size_t{width} * height * 4;
    const bool modelled = PictureCoding{coding} == PictureCoding::Modelled;
    // A modelled picture is charged its pixels only and its codedSize is not looked at; 4096 x
    // 4096 pixels need at least 2730 bytes here. The other codings are charged the inflated layout
    // and the pixels together, as both buffers exist at once. The comma expression takes from the
    // budget only after the tests before it have passed.
    const bool fits = modelled ? size / kModelMaxRatio <= deflated.size() && size <= state.budget &&
                                     (state.budget -= size, true)
                               : codedSize <= maxCodedSize(w, h) &&
                                     plausible(deflated.size(), codedSize + size, state.budget);
    if (!fits) return fail(error, "picture '" + name + "' is too large");
    auto picture = std::make_shared<Picture>();
    picture->name = name;
    picture->pivot = {pivotX, pivotY};
    auto image = std::make_unique<ImageData>();
    image->width = w;
    image->height = h;
    image->rgba.resize(size);
    if (modelled) {
        if (deflated.size() < kCheckSize) return fail(error, "the pixels of picture '" + name + "' are broken");
        ModelledPicture m;
        m.check = bigEndian(deflated.last(kCheckSize));
        // Made while image still owns the pixels, before the moves below. The decoder keeps a span
        // on the pack's bytes too, which is one reason they must outlive the reader.
        m.decoder = std::make_unique<PixelDecoder>(deflated.first(deflated.size() - kCheckSize), w, h, image->rgba);
        m.image = std::move(image);
        m.picture = std::move(picture);
        // No pixel is decoded yet and the picture is not in the pack: the following steps do both.
        state.decoding = std::move(m);
        return true;
    }
    std::vector<std::uint8_t> coded(codedSize);
    if (!inflateExactly(deflated, coded) || !decodePicture(PictureCoding{coding}, coded, w, h, image->rgba))
        return fail(error, "the pixels of picture '" + name + "' are broken");
    picture->image = std::make_shared<const ImageData>(std::move(*image));
    state.pack.pictures.push_back(std::move(picture));
    return true;
}

bool readData(ByteReader& in, const std::string& name, ReadState& state) {
    std::string& error = state.error;
    const std::uint32_t size = in.u32();
    const auto deflated = in.bytes(in.u32());
    if (!in.ok()) return fail(error, "file '" + name + "' is cut short");
    // Data files draw on the same budget as the pictures.
    if (!plausible(deflated.size(), size, state.budget))
        return fail(error, "file '" + name + "' is too large");
    std::vector<std::uint8_t> bytes(size);
    if (!inflateExactly(deflated, bytes)) return fail(error, "the bytes of file '" + name + "' are broken");
    state.pack.data.emplace_back(name, std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)));
    return true;
}

bool readEntry(ByteReader& in, ReadState& state) {
    std::string& error = state.error;
    // Kept for the messages about an entry whose name is not known.
    const std::size_t start = in.position();
    const std::uint8_t kind = in.u8();
    const auto nameBytes = in.bytes(in.u16());
    if (!in.ok()) return fail(error, "cut short at byte " + std::to_string(start));
    const std::string name(nameBytes.begin(), nameBytes.end());
    if (name.empty()) return fail(error, "the entry at byte " + std::to_string(start) + " has no name");
    if (kind == kPackPictureEntry) return readPicture(in, name, state);
    if (kind == kPackDataEntry) return readData(in, name, state);
    // An unknown entry cannot be skipped, because where its length stands depends on its kind.
    return fail(error, "entry '" + name + "' is of unknown kind " + std::to_string(kind));
}

}  // namespace

struct PicturePackReader::State {
    explicit State(std::span<const std::uint8_t> bytes) : in(bytes) {}
    ByteReader in;
    ReadState read;
    // Entries not yet begun; a picture being decoded is no longer among them.
    std::uint32_t left = 0;
    bool broken = false;
};

PicturePackReader::PicturePackReader(std::span<const std::uint8_t> bytes) : state_(std::make_unique<State>(bytes)) {
    ByteReader& in = state_->in;
    const auto brokenBy = [this](std::string why) {
        state_->broken = true;
        state_->read.error = std::move(why);
    };
    const auto magic = in.bytes(sizeof kPackMagic);
    const std::uint32_t version = in.u32(), count = in.u32();
    // A pack of 8 bytes with the right mark is cut short, while one of 3 bytes is not a pack at
    // all. The size is tested before memcmp because a failed read gives an empty span; in the next
    // branch !in.ok() does the same.
    if (!in.ok() && magic.size() == sizeof kPackMagic && std::memcmp(magic.data(), kPackMagic, sizeof kPackMagic) == 0)
        brokenBy("cut short in its header");
    else if (!in.ok() || std::memcmp(magic.data(), kPackMagic, sizeof kPackMagic) != 0)
        brokenBy("not a picture pack");
    else if (version != kPackVersion)
        brokenBy("unknown version " + std::to_string(version));
    else
        state_->left = count;
}

// Defined here, where State is complete, as unique_ptr needs that to delete it.
PicturePackReader::~PicturePackReader() = default;

// A pack of one modelled picture of 1000 x 1000 takes 33 calls: one reads the entry, 32 decode 32
// rows or fewer, and the last gives false. After a failure every call gives false and does
// nothing.
bool PicturePackReader::step() {
    State& s = *state_;
    if (s.broken) return false;
    if (s.read.decoding) {
        if (!continueDecoding(s.read)) s.broken = true;
    } else if (s.left > 0) {
        if (!readEntry(s.in, s.read)) s.broken = true;
        --s.left;
    }
    return !s.broken && (s.left > 0 || s.read.decoding);
}

// A picture being decoded still counts, so the number falls only once it is whole.
std::uint32_t PicturePackReader::left() const {
    return state_->broken ? 0 : state_->left + (state_->read.decoding ? 1 : 0);
}

std::optional<PicturePack> PicturePackReader::take(std::string& error) {
    while (step()) {
    }
    State& s = *state_;
    // Steps never look past the last entry, so leftover bytes show only here. Setting broken makes
    // a later take() fail as well.
    if (!s.broken && s.in.remaining() != 0) {
        s.broken = true;
        s.read.error = std::to_string(s.in.remaining()) + " bytes after the last entry";
    }
    if (s.broken) {
        error = s.read.error;
        return std::nullopt;
    }
    // The pack is moved out, so a second call would give one with empty lists. On success error is
    // left as it was.
    return std::move(s.read.pack);
}

// The pack owns its names, pixels and data, so bytes may go once this returns.
std::optional<PicturePack> readPicturePack(std::span<const std::uint8_t> bytes, std::string& error) {
    return PicturePackReader(bytes).take(error);
}

// Reading does not look for repeated names, so a name used twice is registered twice, in the
// pack's order.
void addToResources(const PicturePack& pack, Resources& resources) {
    for (const auto& picture : pack.pictures) resources.addPicture(picture->name, picture);
    for (const auto& [name, bytes] : pack.data) resources.addData(name, bytes);
}

bool loadPicturePack(const std::filesystem::path& file, Resources& resources) {
    const auto bytes = fileOps().read(file);
    if (!bytes) {
        Log::error("Art: cannot read the picture pack " + file.string());
        return false;
    }
    std::string error;
    const auto pack = readPicturePack(*bytes, error);
    if (!pack) {
        Log::error("Art: the picture pack " + file.string() + " is broken: " + error);
        return false;
    }
    addToResources(*pack, resources);
    return true;
}

}  // namespace engine
