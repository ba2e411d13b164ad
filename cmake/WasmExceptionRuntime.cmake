# Debian's wasm libc++abi has no exception runtime: build the throw, catch and
# personality parts of LLVM's libc++abi plus the small wasm unwinder from the
# sources that scripts/bootstrap-web unpacks. NDEBUG is required: an assertion
# in the personality routine fires on valid code otherwise.
set(TEPORA_WASM_RUNTIME_SRC /usr/local/share/tepora/wasm-runtime-src CACHE PATH
    "LLVM libc++abi and libunwind sources (scripts/bootstrap-web)")
set(cxxabi ${TEPORA_WASM_RUNTIME_SRC}/libcxxabi)
set(unwind ${TEPORA_WASM_RUNTIME_SRC}/libunwind)
if(NOT EXISTS ${cxxabi}/src/cxa_exception.cpp OR NOT EXISTS ${unwind}/src/Unwind-wasm.c)
  message(FATAL_ERROR "No exception-runtime sources in ${TEPORA_WASM_RUNTIME_SRC}: run scripts/bootstrap-web")
endif()

add_library(tepora_wasm_eh STATIC
  ${cxxabi}/src/cxa_exception.cpp ${cxxabi}/src/cxa_personality.cpp ${unwind}/src/Unwind-wasm.c)
target_include_directories(tepora_wasm_eh SYSTEM PRIVATE ${cxxabi}/include ${unwind}/include)
target_compile_options(tepora_wasm_eh PRIVATE -O2 -w)
target_compile_definitions(tepora_wasm_eh PRIVATE
  NDEBUG __USING_WASM_EXCEPTIONS__ _LIBCXXABI_HAS_NO_THREADS _LIBCPP_BUILDING_LIBRARY
  _LIBCXXABI_BUILDING_LIBRARY LIBCXXABI_USE_LLVM_UNWINDER
  # These sources predate libc++ 19, which dropped this macro.
  _LIBCPP_INLINE_VISIBILITY=
  # The unwinder knows wasm targets only by this name; no visibility attributes on wasm.
  $<$<COMPILE_LANGUAGE:C>:__EMSCRIPTEN__> _LIBUNWIND_DISABLE_VISIBILITY_ANNOTATIONS)
