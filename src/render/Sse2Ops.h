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
