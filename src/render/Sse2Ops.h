#pragma once
// The SSE2 operations of the pixel kernels: the compiler's own on x86, ours over
// WebAssembly SIMD in the browser build. TEPORA_SSE2_OPS is set where either is there.

#if defined(__SSE2__)
#include <emmintrin.h>
#define TEPORA_SSE2_OPS 1
#elif defined(__wasm_simd128__)
#include "render/Sse2OnWasm.h"
#define TEPORA_SSE2_OPS 1
#endif

#if defined(TEPORA_SSE2_OPS)
// The blending product of the pixel kernels: the high halves of v x f for 16-bit
// lanes v holding a byte value << 8 and factors f of at most 256, which is value
// x f >> 8. SSE2 has it as one instruction; WebAssembly has no high-half product
// (built from widening products it costs several), but value x f fits 16 bits
// there, so a plain product between shifts gives the same lanes.
inline __m128i mulhiByteFactor(__m128i v, __m128i f) {
#if defined(__SSE2__)
    return _mm_mulhi_epu16(v, f);
#else
    return wasm_u16x8_shr(wasm_i16x8_mul(wasm_u16x8_shr(v, 8), f), 8);
#endif
}
#endif
