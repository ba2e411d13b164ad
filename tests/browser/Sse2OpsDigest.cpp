/*
 * Boils the results of many SSE2 integer operations down to one 64-bit number, so that two builds
 * can be compared by a single value. Each round of sse2OpsDigest draws two vectors, a number and a
 * shift count from one Inputs stream and passes them to five functions, which feed their results
 * into one shared Digest. The hash depends on order, so moving a draw or an add call changes the
 * number, and both builds must then be rebuilt from the same source. With TEPORA_SSE2_DIGEST_MAIN
 * defined, the code is also a program that prints the digest.
 */
#include "browser/Sse2OpsDigest.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "render/Sse2Ops.h"

namespace testbrowser {

namespace {

// A fixed xorshift stream: both builds see the same inputs.
struct Inputs {
    // The seed must not be zero: xorshift would then yield zero for ever.
    std::uint64_t state = 88172645463325252ull;
    std::uint32_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<std::uint32_t>(state);
    }
    // Lanes mixing the values that matter: any bits, bytes in 16-bit lanes, signed
    // extremes, all ones or zero, and values below the sign bit.
    __m128i vector() {
        std::uint32_t v[4];
        for (auto& x : v) {
            const std::uint32_t r = next();
            const std::uint32_t forms[] = {r, r & 0x00FF00FFu, 0x80008000u | (r & 0x00010001u),
                                           0xFFFFFFFFu * (r & 1), r & 0x7FFF7FFFu};
            // r picks the form and also fills it: 13 % 5 is 3 and 13 is odd, which gives all ones,
            // while 8 picks the same form and gives zero.
            x = forms[r % 5];
        }
        __m128i a;
        std::memcpy(&a, v, sizeof a);
        return a;
    }
};

struct Digest {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a over the result bytes
    void add(__m128i a) {
        unsigned char bytes[16];
        std::memcpy(bytes, &a, sizeof bytes);
        for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    }
    // The number takes the low four bytes and the other twelve are zero, so it too is hashed as 16
    // bytes.
    void add(int v) { add(_mm_cvtsi32_si128(v)); }
};

void arithmetic(Digest& d, __m128i a, __m128i b) {
    // The comma operator runs its operands from left to right, so the order of the hash is fixed.
    d.add(_mm_add_epi16(a, b)), d.add(_mm_add_epi32(a, b)), d.add(_mm_sub_epi16(a, b)),
        d.add(_mm_sub_epi32(a, b));
    d.add(_mm_and_si128(a, b)), d.add(_mm_or_si128(a, b));
    d.add(_mm_madd_epi16(a, b)), d.add(_mm_mulhi_epu16(a, b)), d.add(_mm_mullo_epi16(a, b));
    d.add(_mm_packs_epi32(a, b)), d.add(_mm_packus_epi16(a, b));
    d.add(_mm_cmpeq_epi8(a, b)), d.add(_mm_cmpeq_epi16(a, b)), d.add(_mm_cmpeq_epi32(a, b));
    d.add(_mm_cmpeq_epi16(a, a)), d.add(_mm_movemask_epi8(a));
}

// The blending product on its domain: bytes << 8 times factors of 0 to 256, the ends included.
void products(Digest& d, __m128i a, __m128i b) {
    const __m128i bytes = _mm_set1_epi16(0xFF), one = _mm_set1_epi16(1);
    const __m128i v = _mm_slli_epi16(_mm_and_si128(a, bytes), 8);
    // The low byte gives 0 to 255 and bit 8 adds 0 or 1: a lane of 0x01FF becomes 255 + 1 = 256.
    const __m128i f = _mm_add_epi16(_mm_and_si128(b, bytes), _mm_and_si128(_mm_srli_epi16(b, 8), one));
    d.add(mulhiByteFactor(v, f));
    // The largest values are tried in each round, whatever was drawn: -256 is 0xFF00 in 16 bits,
    // which is 255 << 8.
    d.add(mulhiByteFactor(v, _mm_set1_epi16(256))), d.add(mulhiByteFactor(_mm_set1_epi16(-256), f));
}

void lanes(Digest& d, __m128i a, __m128i b, int v) {
    d.add(_mm_unpacklo_epi8(a, b)), d.add(_mm_unpackhi_epi8(a, b));
    d.add(_mm_unpacklo_epi16(a, b)), d.add(_mm_unpackhi_epi16(a, b));
    d.add(_mm_unpacklo_epi32(a, b)), d.add(_mm_unpackhi_epi32(a, b));
    // The shuffle controls must be compile-time constants, so they are written out instead of
    // looped over. 0x1B reverses the four lanes and 0x4E swaps the halves.
    d.add(_mm_shuffle_epi32(a, 0x00)), d.add(_mm_shuffle_epi32(a, 0x55)), d.add(_mm_shuffle_epi32(a, 0xAA));
    d.add(_mm_shuffle_epi32(a, 0xFF)), d.add(_mm_shuffle_epi32(a, 0x1B)), d.add(_mm_shuffle_epi32(a, 0x4E));
    d.add(_mm_shufflelo_epi16(a, 0x00)), d.add(_mm_shufflelo_epi16(a, 0xFF)),
        d.add(_mm_shufflelo_epi16(a, 0x93));
    d.add(_mm_shufflehi_epi16(a, 0xFF)), d.add(_mm_shufflehi_epi16(a, 0x1B));
    d.add(_mm_insert_epi16(a, v, 0)), d.add(_mm_insert_epi16(a, v, 3)), d.add(_mm_insert_epi16(a, v, 7));
    d.add(_mm_cvtsi128_si32(a)), d.add(_mm_cvtsi32_si128(v));
    const short s = static_cast<short>(v);
    d.add(_mm_set1_epi8(static_cast<char>(v))), d.add(_mm_set1_epi16(s)), d.add(_mm_set1_epi32(v));
    d.add(_mm_set_epi16(s, 1, -2, 3, static_cast<short>(v >> 16), 5, 6, -32768));
    d.add(_mm_set_epi32(v, 2, -3, v ^ 0x5A5A5A5A)), d.add(_mm_setzero_si128());
}

void shifts(Digest& d, __m128i a, int count) {
    // SSE2 gives zero once the count reaches the lane width, but WebAssembly's own shifts take the
    // count modulo that width: 20 on 16-bit lanes would shift by 4.
    d.add(_mm_slli_epi16(a, count)), d.add(_mm_slli_epi32(a, count));
    d.add(_mm_srli_epi16(a, count)), d.add(_mm_srli_epi32(a, count));
    d.add(_mm_slli_epi16(a, 8)), d.add(_mm_srli_epi16(a, 7)), d.add(_mm_slli_epi32(a, 16));
    d.add(_mm_srli_epi32(a, 12));
    d.add(_mm_srli_si128(a, 0)), d.add(_mm_srli_si128(a, 4)), d.add(_mm_srli_si128(a, 8));
    d.add(_mm_srli_si128(a, 15)), d.add(_mm_srli_si128(a, 16)), d.add(_mm_srli_si128(a, 200));
}

void memory(Digest& d, __m128i a, __m128i b) {
    alignas(16) unsigned char buffer[48] = {};
    std::memcpy(buffer, &a, 16);
    std::memcpy(buffer + 16, &b, 16);
    d.add(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(buffer + 3)));
    // This load straddles the two vectors: eleven bytes of a, then five of b.
    d.add(_mm_loadu_si128(reinterpret_cast<const __m128i*>(buffer + 5)));
    // The store covers bytes 1 to 16 only. The loads below also hash its neighbours, so a store
    // that wrote too much or too little would show.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(buffer + 1), b);
    _mm_store_si128(reinterpret_cast<__m128i*>(buffer + 32), a);
    for (int at : {0, 16, 32}) d.add(_mm_loadu_si128(reinterpret_cast<const __m128i*>(buffer + at)));
}

}  // namespace

std::uint64_t sse2OpsDigest() {
    Inputs in;
    Digest d;
    for (int i = 0; i < 20000; ++i) {
        const __m128i a = in.vector(), b = in.vector();
        // Counts run from 0 to 39, past the width of both the 16-bit and the 32-bit lanes.
        const int v = static_cast<int>(in.next()), count = static_cast<int>(in.next() % 40);
        arithmetic(d, a, b);
        products(d, a, b);
        lanes(d, a, b, v);
        shifts(d, a, count);
        memory(d, a, b);
    }
    return d.hash;
}

}  // namespace testbrowser

#if defined(TEPORA_SSE2_DIGEST_MAIN)
// The WebAssembly build's program: prints the digest for test_browser to compare.
int main() {
    // The format must stay the same as the one the test uses for its own digest, since the two are
    // compared as text.
    std::printf("%016llx\n", static_cast<unsigned long long>(testbrowser::sse2OpsDigest()));
    return 0;
}
#endif
