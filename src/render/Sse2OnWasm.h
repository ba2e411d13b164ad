#pragma once
// The SSE2 operations our pixel kernels use, over 128-bit WebAssembly SIMD,
// so the browser build runs the same vector code with the same integer results.
// Only what the kernels need; each follows the documented SSE2 result, edge cases included.
// Operations taking an immediate are macros: their lane numbers must be constants.

#if !defined(__wasm_simd128__)
#error "Sse2OnWasm.h is for WebAssembly builds with -msimd128"
#endif

#include <wasm_simd128.h>

#include <cstdint>

// The 128-bit integer vector type of the kernels.
typedef v128_t __m128i;

// Zero.
inline __m128i _mm_setzero_si128() { return wasm_i32x4_splat(0); }
// Every lane the same.
inline __m128i _mm_set1_epi8(char v) { return wasm_i8x16_splat(static_cast<int8_t>(v)); }
inline __m128i _mm_set1_epi16(short v) { return wasm_i16x8_splat(v); }
inline __m128i _mm_set1_epi32(int v) { return wasm_i32x4_splat(v); }
// Lanes given from the highest to the lowest.
inline __m128i _mm_set_epi16(short e7, short e6, short e5, short e4, short e3, short e2, short e1, short e0) {
    return wasm_i16x8_make(e0, e1, e2, e3, e4, e5, e6, e7);
}
inline __m128i _mm_set_epi32(int e3, int e2, int e1, int e0) { return wasm_i32x4_make(e0, e1, e2, e3); }
// v in the lowest lane, zero elsewhere.
inline __m128i _mm_cvtsi32_si128(int v) { return wasm_i32x4_make(v, 0, 0, 0); }
// The lowest lane.
inline int _mm_cvtsi128_si32(__m128i a) { return wasm_i32x4_extract_lane(a, 0); }

// Loads and stores (unaligned allowed except for _mm_store_si128, which SSE2 requires aligned).
inline __m128i _mm_loadu_si128(const __m128i* p) { return wasm_v128_load(p); }
inline __m128i _mm_loadl_epi64(const __m128i* p) { return wasm_v128_load64_zero(p); }
inline void _mm_storeu_si128(__m128i* p, __m128i a) { wasm_v128_store(p, a); }
inline void _mm_store_si128(__m128i* p, __m128i a) { wasm_v128_store(p, a); }

// Bitwise.
inline __m128i _mm_and_si128(__m128i a, __m128i b) { return wasm_v128_and(a, b); }
inline __m128i _mm_or_si128(__m128i a, __m128i b) { return wasm_v128_or(a, b); }

// Wrapping lane arithmetic.
inline __m128i _mm_add_epi16(__m128i a, __m128i b) { return wasm_i16x8_add(a, b); }
inline __m128i _mm_add_epi32(__m128i a, __m128i b) { return wasm_i32x4_add(a, b); }
inline __m128i _mm_sub_epi16(__m128i a, __m128i b) { return wasm_i16x8_sub(a, b); }
inline __m128i _mm_sub_epi32(__m128i a, __m128i b) { return wasm_i32x4_sub(a, b); }
inline __m128i _mm_mullo_epi16(__m128i a, __m128i b) { return wasm_i16x8_mul(a, b); }
// Sums of neighbouring signed 16-bit products, in 32-bit lanes.
inline __m128i _mm_madd_epi16(__m128i a, __m128i b) { return wasm_i32x4_dot_i16x8(a, b); }
// High halves of the unsigned 16 x 16 -> 32-bit products.
inline __m128i _mm_mulhi_epu16(__m128i a, __m128i b) {
    const v128_t lo = wasm_u32x4_extmul_low_u16x8(a, b), hi = wasm_u32x4_extmul_high_u16x8(a, b);
    return wasm_i16x8_shuffle(lo, hi, 1, 3, 5, 7, 9, 11, 13, 15);
}

// Lane-wise equality: all ones or zero.
inline __m128i _mm_cmpeq_epi8(__m128i a, __m128i b) { return wasm_i8x16_eq(a, b); }
inline __m128i _mm_cmpeq_epi16(__m128i a, __m128i b) { return wasm_i16x8_eq(a, b); }
inline __m128i _mm_cmpeq_epi32(__m128i a, __m128i b) { return wasm_i32x4_eq(a, b); }
// The top bit of each byte, byte 0 in bit 0.
inline int _mm_movemask_epi8(__m128i a) { return static_cast<int>(wasm_i8x16_bitmask(a)); }

// Narrowing with saturation: signed 32 -> signed 16, signed 16 -> unsigned 8; a in the low half.
inline __m128i _mm_packs_epi32(__m128i a, __m128i b) { return wasm_i16x8_narrow_i32x4(a, b); }
inline __m128i _mm_packus_epi16(__m128i a, __m128i b) { return wasm_u8x16_narrow_i16x8(a, b); }

// Shifts by a count: SSE2 gives zero for counts past the lane width, WebAssembly would wrap the count.
inline __m128i _mm_slli_epi16(__m128i a, int n) {
    return static_cast<unsigned>(n) > 15 ? _mm_setzero_si128() : wasm_i16x8_shl(a, static_cast<uint32_t>(n));
}
inline __m128i _mm_slli_epi32(__m128i a, int n) {
    return static_cast<unsigned>(n) > 31 ? _mm_setzero_si128() : wasm_i32x4_shl(a, static_cast<uint32_t>(n));
}
inline __m128i _mm_srli_epi16(__m128i a, int n) {
    return static_cast<unsigned>(n) > 15 ? _mm_setzero_si128() : wasm_u16x8_shr(a, static_cast<uint32_t>(n));
}
inline __m128i _mm_srli_epi32(__m128i a, int n) {
    return static_cast<unsigned>(n) > 31 ? _mm_setzero_si128() : wasm_u32x4_shr(a, static_cast<uint32_t>(n));
}
// The whole register n bytes towards byte 0, zeros shifted in (n past 15: zero).
// Swizzle gives zero for indexes past 15, which is exactly that.
inline __m128i _mm_srli_si128(__m128i a, int n) {
    const int k = static_cast<unsigned>(n) > 16 ? 16 : n;
    const v128_t at = wasm_i8x16_add(wasm_i8x16_const(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                                     wasm_i8x16_splat(static_cast<int8_t>(k)));
    return wasm_i8x16_swizzle(a, at);
}

// Interleaving the low or high halves of a and b, a's lane first.
inline __m128i _mm_unpacklo_epi8(__m128i a, __m128i b) {
    return wasm_i8x16_shuffle(a, b, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
}
inline __m128i _mm_unpackhi_epi8(__m128i a, __m128i b) {
    return wasm_i8x16_shuffle(a, b, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
}
inline __m128i _mm_unpacklo_epi16(__m128i a, __m128i b) {
    return wasm_i16x8_shuffle(a, b, 0, 8, 1, 9, 2, 10, 3, 11);
}
inline __m128i _mm_unpackhi_epi16(__m128i a, __m128i b) {
    return wasm_i16x8_shuffle(a, b, 4, 12, 5, 13, 6, 14, 7, 15);
}
inline __m128i _mm_unpacklo_epi32(__m128i a, __m128i b) { return wasm_i32x4_shuffle(a, b, 0, 4, 1, 5); }
inline __m128i _mm_unpackhi_epi32(__m128i a, __m128i b) { return wasm_i32x4_shuffle(a, b, 2, 6, 3, 7); }

// Lane i of the result is lane ((imm >> 2i) & 3) of a (of its low or high four 16-bit lanes).
#define _mm_shuffle_epi32(a, imm) \
    wasm_i32x4_shuffle((a), (a), (imm)&3, ((imm) >> 2) & 3, ((imm) >> 4) & 3, ((imm) >> 6) & 3)
#define _mm_shufflelo_epi16(a, imm) \
    wasm_i16x8_shuffle((a), (a), (imm)&3, ((imm) >> 2) & 3, ((imm) >> 4) & 3, ((imm) >> 6) & 3, 4, 5, 6, 7)
#define _mm_shufflehi_epi16(a, imm)                                                                         \
    wasm_i16x8_shuffle((a), (a), 0, 1, 2, 3, 4 + ((imm)&3), 4 + (((imm) >> 2) & 3), 4 + (((imm) >> 4) & 3), \
                       4 + (((imm) >> 6) & 3))
// a with 16-bit lane imm (0..7) set to the low 16 bits of v.
#define _mm_insert_epi16(a, v, imm) wasm_i16x8_replace_lane((a), (imm)&7, static_cast<int16_t>(v))
