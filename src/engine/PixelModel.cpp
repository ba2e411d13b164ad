/*
 * Compresses four-channel pictures without loss and restores them, using a binary range coder
 * whose probabilities adapt as it runs. Each byte is predicted from its left, upper and upper-left
 * neighbours; one decision says whether the whole pixel matched, and if not, each channel codes a
 * hit, or a miss as sign and magnitude. encodePixels and State::decodeRow must make the same
 * decisions in the same order with the same contexts, since one difference garbles everything
 * after it. PixelDecoder keeps its state between calls, so a picture can be decoded a few rows at
 * a time.
 */
#include "engine/PixelModel.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

namespace engine {

namespace {

constexpr int kProbBits = 15;
constexpr std::uint16_t kProbHalf = 1u << (kProbBits - 1);
constexpr int kAdapt = 5;  // how fast a probability follows what it sees
// Both coders keep the range at or above this between decisions, so range >> 15 is at least 512
// and each outcome gets a nonzero share.
constexpr std::uint32_t kTop = 1u << 24;
constexpr int kChannels = 4;
constexpr int kGradientBuckets = 16;  // 4 of the neighbours' spread x 4 of the last miss's size

// The chance (of 2^15) that each decision is 0, as it has been so far.
struct Model {
    std::array<std::uint16_t, 4> pixelPredicted;  // by whether the left and upper pixels were
    std::array<std::array<std::uint16_t, 8>, kChannels> bytePredicted;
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

// Moves p 1/32 of the way towards the outcome seen: from 16384, a 0 gives 16896 and a 1 gives
// 15872. The shift rounds down to no step near the ends, so p stays within 31 to 32737 and neither
// outcome becomes impossible.
void adapt(std::uint16_t& p, int bit) {
    if (bit)
        p = static_cast<std::uint16_t>(p - (p >> kAdapt));
    else
        p = static_cast<std::uint16_t>(p + (((1u << kProbBits) - p) >> kAdapt));
}

class Encoder {
public:
    void bit(std::uint16_t& p, int bit) {
        // The lower part of the range, in proportion to p, stands for 0 and the rest for 1.
        // Decoder::bit must split it identically.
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
        // Five shifts push out the held byte and the four bytes of low_. The encoder is spent
        // afterwards.
        for (int i = 0; i < 5; ++i) shiftLow();
        return std::move(out_);
    }

private:
    void shiftLow() {
        // A top byte of 0xFF without a carry cannot be written yet, because a later carry would
        // ripple through it; it is only counted in pending_. Otherwise the held bytes go out with
        // the carry added: cache 0x12 and pending 3 with a carry give 0x13, 0x00, 0x00.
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
    // Bytes held back: the cached one plus the run of 0xFF after it.
    std::uint64_t pending_ = 1;
    std::vector<std::uint8_t> out_;
};

class Decoder {
public:
    explicit Decoder(std::span<const std::uint8_t> in) : in_(in) {
        // The encoder's first byte is its initial zero cache; it shifts out of the 32-bit code,
        // leaving four useful bytes.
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
    // Past the end it supplies zeros but still counts, which is how endedWell notices input that
    // was cut short. A complete stream is read exactly to its end.
    std::uint32_t next() { return pos_ < in_.size() ? in_[pos_++] : (++pos_, 0u); }
    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
    std::uint32_t code_ = 0;
    std::uint32_t range_ = 0xFFFFFFFFu;
};

// With a left, b above and c diagonal, picks the median of a, b and a + b - c. For a = 10 and b =
// 20: c = 25 gives 10, c = 5 gives 20, c = 12 gives 18. The last case lies between a and b, so it
// fits a byte.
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

// The neighbours of byte ch of pixel (x, y): zeros outside the picture.
Context contextAt(const std::uint8_t* rgba, int width, int x, int y, int ch) {
    // Reads only pixels that come earlier in row order, so the decoder has already restored them
    // and gets the same context as the encoder.
    const std::size_t stride = static_cast<std::size_t>(width) * kChannels;
    const std::uint8_t* here = rgba + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * kChannels + ch;
    const int a = x > 0 ? here[-kChannels] : 0;
    const int b = y > 0 ? here[-static_cast<std::ptrdiff_t>(stride)] : 0;
    const int c = x > 0 && y > 0 ? here[-static_cast<std::ptrdiff_t>(stride) - kChannels] : 0;
    // For example a = 10, b = 14, c = 12 give a spread of 4, bucket 1.
    const int spread = std::abs(a - c) + std::abs(b - c);
    const int bucket = spread == 0 ? 0 : spread < 8 ? 1 : spread < 64 ? 2 : 3;
    return {median(a, b, c), a == b && b == c, bucket};
}

// The size of a missed prediction (magnitude - 1) in four classes, for the next one's context.
int missBucket(int size) { return size == 0 ? 1 : size < 8 ? 2 : 3; }

// Walks the pixels row by row, keeping which were predicted whole, for both directions.
class Walker {
public:
    explicit Walker(int width)
        : width_(width), row_(static_cast<std::size_t>(width), 1), above_(static_cast<std::size_t>(width), 1) {}
    // Codes row y: codePixel(x, y, neighbours) says whether the pixel was predicted whole.
    template <typename CodePixel>
    void row(int y, CodePixel&& codePixel) {
        // The row just finished becomes the one above, so rows must be walked once each, from the
        // top down. Flags start as 1, so pixels outside the picture count as predicted.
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

}  // namespace

// The caller must supply width * height * 4 bytes.
std::vector<std::uint8_t> encodePixels(std::span<const std::uint8_t> rgba, int width, int height) {
    auto model = std::make_unique<Model>();
    Encoder out;
    std::array<int, kChannels> leftHit{};
    std::array<int, kChannels> lastMiss{};
    Walker walker(width);
    for (int row = 0; row < height; ++row) walker.row(row, [&](int x, int y, int neighbours) -> std::uint8_t {
        std::array<Context, kChannels> ctx;
        std::array<std::uint8_t, kChannels> residual;
        const std::uint8_t* pixel = rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                                   static_cast<std::size_t>(x)) * kChannels;
        bool whole = true;
        for (int ch = 0; ch < kChannels; ++ch) {
            ctx[ch] = contextAt(rgba.data(), width, x, y, ch);
            // The difference wraps modulo 256: pixel 2 with prediction 250 gives 8, and the
            // decoder's 250 + 8 wraps back to 2.
            residual[ch] = static_cast<std::uint8_t>(pixel[ch] - ctx[ch].prediction);
            whole = whole && residual[ch] == 0;
        }
        out.bit(model->pixelPredicted[static_cast<std::size_t>(neighbours)], whole ? 0 : 1);
        // The left neighbour of a row's first pixel counts as a hit; lastMiss, in contrast,
        // carries over from row to row.
        if (x == 0) leftHit.fill(1);
        if (whole) {
            leftHit.fill(1);
            return 1;
        }
        int previousHit = 1;
        for (int ch = 0; ch < kChannels; ++ch) {
            const Context& c = ctx[ch];
            const int hit = residual[ch] == 0;
            // Ranges over 0 to 15: gradient 2 with a last miss of class 3 gives 11. It is taken
            // before lastMiss is updated, as in the decoder.
            const int bucket = c.gradient * 4 + lastMiss[ch];
            out.bit(model->bytePredicted[ch][static_cast<std::size_t>(c.flat * 4 + previousHit * 2 + leftHit[ch])], hit ? 0 : 1);
            previousHit = hit;
            leftHit[ch] = hit;
            if (hit) continue;
            const auto s = static_cast<std::int8_t>(residual[ch]);
            const int negative = s < 0;
            // A hit was handled above, so the magnitude is 1 to 128, and less one it fits seven
            // bits; -128 gives 127.
            const int size = (negative ? -static_cast<int>(s) : static_cast<int>(s)) - 1;
            lastMiss[ch] = missBucket(size);
            out.bit(model->sign[ch][static_cast<std::size_t>(bucket)], negative);
            auto& tree = model->magnitude[ch][static_cast<std::size_t>(bucket)];
            // Walks the tree from the highest bit, each node having its own probability. Size 5
            // (0000101) ends at node 133, which is 128 + 5, so the decoder subtracts 128.
            std::size_t node = 1;
            for (int i = 6; i >= 0; --i) {
                const int b = (size >> i) & 1;
                out.bit(tree[node], b);
                node = node * 2 + static_cast<std::size_t>(b);
            }
        }
        return 0;
    });
    return out.finish();
}

// Holds views of the coded bytes and of the output, not copies, so both buffers must outlive the
// decoding.
struct PixelDecoder::State {
    State(std::span<const std::uint8_t> coded, int w, int h, std::span<std::uint8_t> pixels)
        : in(coded), walker(w), width(w), height(h), rgba(pixels) {}
    std::unique_ptr<Model> model = std::make_unique<Model>();
    Decoder in;
    Walker walker;
    std::array<int, kChannels> leftHit{};
    std::array<int, kChannels> lastMiss{};
    int width, height, nextRow = 0;
    std::span<std::uint8_t> rgba;
    void decodeRow();
};

PixelDecoder::PixelDecoder(std::span<const std::uint8_t> coded, int width, int height, std::span<std::uint8_t> rgba)
    : state_(std::make_unique<State>(coded, width, height, rgba)) {
    // With ok_ false decodeRows decodes nothing, so a buffer of the wrong size is never written
    // to.
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels) ok_ = false;
}

// Defined here because the unique_ptr needs the complete State to delete it.
PixelDecoder::~PixelDecoder() = default;

// Returns true when there is nothing more to do, after failure as well as after the last row; ok()
// tells which. Input running out is noticed only after the batch, so rows already written may be
// meaningless when it fails.
bool PixelDecoder::decodeRows(int rows) {
    State& s = *state_;
    for (int i = 0; i < rows && ok_ && s.nextRow < s.height; ++i, ++s.nextRow) s.decodeRow();
    ok_ = ok_ && s.in.endedWell();
    return !ok_ || s.nextRow == s.height;
}

bool decodePixels(std::span<const std::uint8_t> coded, int width, int height, std::span<std::uint8_t> rgba) {
    PixelDecoder decoder(coded, width, height, rgba);
    decoder.decodeRows(height);
    return decoder.ok();
}

void PixelDecoder::State::decodeRow() {
    walker.row(nextRow, [&](int x, int y, int neighbours) -> std::uint8_t {
        std::uint8_t* pixel = rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                             static_cast<std::size_t>(x)) * kChannels;
        const bool whole = in.bit(model->pixelPredicted[static_cast<std::size_t>(neighbours)]) == 0;
        if (x == 0) leftHit.fill(1);
        if (whole) {
            for (int ch = 0; ch < kChannels; ++ch) pixel[ch] = contextAt(rgba.data(), width, x, y, ch).prediction;
            leftHit.fill(1);
            return 1;
        }
        int previousHit = 1;
        for (int ch = 0; ch < kChannels; ++ch) {
            const Context c = contextAt(rgba.data(), width, x, y, ch);
            const int hit =
                in.bit(model->bytePredicted[ch][static_cast<std::size_t>(c.flat * 4 + previousHit * 2 + leftHit[ch])]) == 0;
            previousHit = hit;
            leftHit[ch] = hit;
            if (hit) {
                pixel[ch] = c.prediction;
                continue;
            }
            const int bucket = c.gradient * 4 + lastMiss[ch];
            const int negative = in.bit(model->sign[ch][static_cast<std::size_t>(bucket)]);
            auto& tree = model->magnitude[ch][static_cast<std::size_t>(bucket)];
            std::size_t node = 1;
            for (int i = 0; i < 7; ++i) node = node * 2 + static_cast<std::size_t>(in.bit(tree[node]));
            lastMiss[ch] = missBucket(static_cast<int>(node - 128));
            const int size = static_cast<int>(node - 128) + 1;
            // Converting to a byte undoes the encoder's wrap.
            pixel[ch] = static_cast<std::uint8_t>(c.prediction + (negative ? -size : size));
        }
        return 0;
    });
}

}  // namespace engine
