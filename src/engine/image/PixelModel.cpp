#include "engine/image/PixelModel.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

namespace engine {

namespace {

constexpr int kProbBits = 15;
constexpr std::uint16_t kProbHalf = 1u << (kProbBits - 1);
constexpr int kAdapt = 5;  // how fast a probability follows what it sees
constexpr std::uint32_t kTop = 1u << 24;
constexpr int kChannels = 4;
constexpr int kGradientBuckets = 16;  // 4 of the neighbours' spread x 4 of the last miss's size

// The chance (of 2^15) that each decision is 0, as it has been so far.
struct Model {
    std::array<std::uint16_t, 4> pixelPredicted;  // by whether the left and upper pixels were
    std::array<std::array<std::uint16_t, 16>, kChannels> bytePredicted;
    std::array<std::array<std::uint16_t, kGradientBuckets>, kChannels> sign;
    // Magnitude - 1 (0 to 127) through a binary tree of 7 decisions.
    std::array<std::array<std::array<std::uint16_t, 128>, kGradientBuckets>, kChannels> magnitude;
    Model() {
        pixelPredicted.fill(kProbHalf);
        for (auto& c : bytePredicted) c.fill(kProbHalf);
        for (auto& c : sign) c.fill(kProbHalf);
        for (auto& c : magnitude)
            for (auto& b : c) b.fill(kProbHalf);
    }
};

void adapt(std::uint16_t& p, int bit) {
    if (bit)
        p = static_cast<std::uint16_t>(p - (p >> kAdapt));
    else
        p = static_cast<std::uint16_t>(p + (((1u << kProbBits) - p) >> kAdapt));
}

class Encoder {
public:
    void bit(std::uint16_t& p, int bit) {
        const std::uint32_t bound = (range_ >> kProbBits) * p;
        if (bit) {
            low_ += bound;
            range_ -= bound;
        } else {
            range_ = bound;
        }
        adapt(p, bit);
        while (range_ < kTop) {
            range_ <<= 8;
            shiftLow();
        }
    }
    std::vector<std::uint8_t> finish() {
        for (int i = 0; i < 5; ++i) shiftLow();
        return std::move(out_);
    }

private:
    void shiftLow() {
        if (static_cast<std::uint32_t>(low_) < 0xFF000000u || (low_ >> 32) != 0) {
            const auto carry = static_cast<std::uint8_t>(low_ >> 32);
            std::uint8_t temp = cache_;
            do {
                out_.push_back(static_cast<std::uint8_t>(temp + carry));
                temp = 0xFF;
            } while (--pending_ != 0);
            cache_ = static_cast<std::uint8_t>(low_ >> 24);
        }
        ++pending_;
        low_ = (low_ & 0x00FFFFFFu) << 8;
    }
    std::uint64_t low_ = 0;
    std::uint32_t range_ = 0xFFFFFFFFu;
    std::uint8_t cache_ = 0;
    std::uint64_t pending_ = 1;
    std::vector<std::uint8_t> out_;
};

class Decoder {
public:
    explicit Decoder(std::span<const std::uint8_t> in) : in_(in) {
        for (int i = 0; i < 5; ++i) code_ = code_ << 8 | next();
    }
    int bit(std::uint16_t& p) {
        const std::uint32_t bound = (range_ >> kProbBits) * p;
        int bit = 0;
        if (code_ < bound) {
            range_ = bound;
        } else {
            code_ -= bound;
            range_ -= bound;
            bit = 1;
        }
        adapt(p, bit);
        while (range_ < kTop) {
            range_ <<= 8;
            code_ = code_ << 8 | next();
        }
        return bit;
    }
    // Whether the decoder stayed within the bytes it was given.
    bool endedWell() const { return pos_ <= in_.size(); }

private:
    std::uint32_t next() { return pos_ < in_.size() ? in_[pos_++] : (++pos_, 0u); }
    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
    std::uint32_t code_ = 0;
    std::uint32_t range_ = 0xFFFFFFFFu;
};

std::uint8_t median(int a, int b, int c) {
    if (c >= std::max(a, b)) return static_cast<std::uint8_t>(std::min(a, b));
    if (c <= std::min(a, b)) return static_cast<std::uint8_t>(std::max(a, b));
    return static_cast<std::uint8_t>(a + b - c);
}

// What the coder knows of one byte before coding it.
struct Context {
    std::uint8_t prediction;
    int flat;      // the three neighbours agree
    int gradient;  // bucket of how much they differ
};

Context contextOf(int a, int b, int c) {
    const int spread = std::abs(a - c) + std::abs(b - c);
    const int bucket = spread == 0 ? 0 : spread < 8 ? 1 : spread < 64 ? 2 : 3;
    return {median(a, b, c), a == b && b == c, bucket};
}

// The size of a missed prediction (magnitude - 1) in four classes, for the next one's context.
int missBucket(int size) { return size == 0 ? 1 : size < 8 ? 2 : 3; }

constexpr int kAlpha = 3;
// Alpha first: the colour of a pixel is predicted knowing whether it shows.
constexpr std::array<int, kChannels> kOrder = {kAlpha, 0, 1, 2};

// What both directions keep between pixels.
struct CoderState {
    std::unique_ptr<Model> model = std::make_unique<Model>();
    std::array<int, kChannels> leftHit{};
    std::array<int, kChannels> lastMiss{};
    std::array<std::uint8_t, 3> lastShown{};  // the colour of the last pixel that showed
};

// The contexts of pixel (x, y) given its alpha. Alpha from its neighbours'; a colour
// from its neighbours' that show, standing in for those that do not (whose colour
// cairo leaves 0 and which the renderer never sees) the first that shows, or the
// last shown colour: so a shape's antialiased edge over clear pixels keeps the
// shape's colour. A clear pixel's colour is predicted 0.
std::array<Context, kChannels> contextsAt(const std::uint8_t* rgba, int width, int x, int y, int alpha,
                                          const CoderState& s) {
    const std::size_t stride = static_cast<std::size_t>(width) * kChannels;
    const std::uint8_t* here = rgba + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * kChannels;
    const std::uint8_t* left = x > 0 ? here - kChannels : nullptr;
    const std::uint8_t* up = y > 0 ? here - stride : nullptr;
    const std::uint8_t* upLeft = x > 0 && y > 0 ? here - stride - kChannels : nullptr;
    std::array<Context, kChannels> ctx;
    const auto at = [](const std::uint8_t* p, int ch) { return p ? int{p[ch]} : 0; };
    ctx[kAlpha] = contextOf(at(left, kAlpha), at(up, kAlpha), at(upLeft, kAlpha));
    const auto shows = [](const std::uint8_t* p) { return p && p[kAlpha] != 0; };
    const std::uint8_t* first = shows(left) ? left : shows(up) ? up : shows(upLeft) ? upLeft : nullptr;
    for (int ch = 0; ch < kAlpha; ++ch) {
        if (alpha == 0) {
            ctx[ch] = {0, 1, 0};
            continue;
        }
        const int stand = first ? first[ch] : s.lastShown[static_cast<std::size_t>(ch)];
        const auto value = [&](const std::uint8_t* p) { return shows(p) ? int{p[ch]} : stand; };
        ctx[ch] = contextOf(value(left), value(up), value(upLeft));
    }
    return ctx;
}

// Codes pixel (x, y) of rgba one way or the other: Io::bit(probability, bit) writes
// the bit and gives it back (encoding) or reads one and gives that (decoding, where
// the pixel is written as it becomes known). Whether the pixel was predicted whole.
template <typename Io>
std::uint8_t codePixel(Io& io, CoderState& s, std::uint8_t* rgba, int width, int x, int y, int neighbours) {
    Model& model = *s.model;
    std::uint8_t* pixel = rgba + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                  static_cast<std::size_t>(x)) * kChannels;
    if (x == 0) s.leftHit.fill(1);
    // Encoding, the pixel is known: whether each byte is its prediction.
    const auto known = contextsAt(rgba, width, x, y, pixel[kAlpha], s);
    bool whole = true;
    for (int ch = 0; ch < kChannels; ++ch) whole = whole && pixel[ch] == known[ch].prediction;
    whole = io.bit(model.pixelPredicted[static_cast<std::size_t>(neighbours)], whole ? 0 : 1) == 0;
    if (whole) {
        pixel[kAlpha] = known[kAlpha].prediction;
        const auto ctx = contextsAt(rgba, width, x, y, pixel[kAlpha], s);
        for (int ch = 0; ch < kAlpha; ++ch) pixel[ch] = ctx[ch].prediction;
        s.leftHit.fill(1);
    } else {
        int previousHit = 1;
        std::array<Context, kChannels> ctx = known;
        for (const int ch : kOrder) {
            // The colour's contexts follow the alpha just coded.
            if (ch == 0) ctx = contextsAt(rgba, width, x, y, pixel[kAlpha], s);
            const Context& c = ctx[ch];
            const auto residual = static_cast<std::uint8_t>(pixel[ch] - c.prediction);
            const int shown = ch == kAlpha || pixel[kAlpha] != 0;
            const std::size_t flags = static_cast<std::size_t>(shown * 8 + c.flat * 4 + previousHit * 2 + s.leftHit[ch]);
            const int hit = io.bit(model.bytePredicted[ch][flags], residual != 0 ? 1 : 0) == 0;
            previousHit = hit;
            s.leftHit[ch] = hit;
            if (hit) {
                pixel[ch] = c.prediction;
                continue;
            }
            const auto signedResidual = static_cast<std::int8_t>(residual);
            const int size = std::abs(int{signedResidual}) - 1;
            const auto bucket = static_cast<std::size_t>(c.gradient * 4 + s.lastMiss[ch]);
            const int negative = io.bit(model.sign[ch][bucket], signedResidual < 0 ? 1 : 0);
            auto& tree = model.magnitude[ch][bucket];
            std::size_t node = 1;
            for (int i = 6; i >= 0; --i) node = node * 2 + static_cast<std::size_t>(io.bit(tree[node], (size >> i) & 1));
            const int got = static_cast<int>(node - 128);
            s.lastMiss[ch] = missBucket(got);
            pixel[ch] = static_cast<std::uint8_t>(c.prediction + (negative ? -(got + 1) : got + 1));
        }
    }
    if (pixel[kAlpha] != 0) std::copy(pixel, pixel + 3, s.lastShown.begin());
    return whole ? 1 : 0;
}

// Walks the pixels row by row, keeping which were predicted whole, for both directions.
class Walker {
public:
    explicit Walker(int width)
        : width_(width), row_(static_cast<std::size_t>(width), 1), above_(static_cast<std::size_t>(width), 1) {}
    // Codes row y: codePixel(x, y, neighbours) says whether the pixel was predicted whole.
    template <typename CodePixel>
    void row(int y, CodePixel&& codePixel) {
        std::swap(above_, row_);
        for (int x = 0; x < width_; ++x) {
            const int left = x > 0 ? row_[static_cast<std::size_t>(x - 1)] : 1;
            row_[static_cast<std::size_t>(x)] = codePixel(x, y, left * 2 + above_[static_cast<std::size_t>(x)]);
        }
    }

private:
    int width_;
    std::vector<std::uint8_t> row_, above_;
};

// The encoder as codePixel's Io: every bit is the one given.
struct Writing {
    Encoder& out;
    int bit(std::uint16_t& p, int b) {
        out.bit(p, b);
        return b;
    }
};

// The decoder as codePixel's Io: every bit is the one read.
struct Reading {
    Decoder& in;
    int bit(std::uint16_t& p, int) { return in.bit(p); }
};

}  // namespace

std::vector<std::uint8_t> encodePixels(std::span<const std::uint8_t> rgba, int width, int height) {
    // codePixel writes each pixel back as it codes it: a copy, with the same bytes.
    std::vector<std::uint8_t> work(rgba.begin(), rgba.end());
    Encoder out;
    Writing io{out};
    CoderState state;
    Walker walker(width);
    for (int row = 0; row < height; ++row)
        walker.row(row, [&](int x, int y, int neighbours) {
            return codePixel(io, state, work.data(), width, x, y, neighbours);
        });
    return out.finish();
}

struct PixelDecoder::State {
    State(std::span<const std::uint8_t> coded, int w, std::span<std::uint8_t> pixels)
        : in(coded), walker(w), width(w), rgba(pixels) {}
    Decoder in;
    Walker walker;
    CoderState coder;
    int width, nextRow = 0;
    std::span<std::uint8_t> rgba;
};

PixelDecoder::PixelDecoder(std::span<const std::uint8_t> coded, int width, int height, std::span<std::uint8_t> rgba)
    : state_(std::make_unique<State>(coded, width, rgba)), height_(height) {
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels) ok_ = false;
}

PixelDecoder::~PixelDecoder() = default;

bool PixelDecoder::decodeRows(int rows) {
    State& s = *state_;
    Reading io{s.in};
    for (int i = 0; i < rows && ok_ && s.nextRow < height_; ++i, ++s.nextRow)
        s.walker.row(s.nextRow, [&](int x, int y, int neighbours) {
            return codePixel(io, s.coder, s.rgba.data(), s.width, x, y, neighbours);
        });
    ok_ = ok_ && s.in.endedWell();
    return !ok_ || s.nextRow == height_;
}

bool decodePixels(std::span<const std::uint8_t> coded, int width, int height, std::span<std::uint8_t> rgba) {
    PixelDecoder decoder(coded, width, height, rgba);
    decoder.decodeRows(height);
    return decoder.ok();
}

}  // namespace engine
