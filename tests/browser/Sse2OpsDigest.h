#pragma once
#include <cstdint>

namespace testbrowser {

// A hash of every SSE2 operation of the pixel kernels on many inputs, edge values
// and out-of-range shift counts among them: the same on x86 and in the WebAssembly build.
std::uint64_t sse2OpsDigest();

}  // namespace testbrowser
