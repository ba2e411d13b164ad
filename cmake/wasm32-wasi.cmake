# Toolchain of the WebAssembly build: Debian's clang-19 for wasm32-wasi with
# WASI libc and the wasm libc++ (scripts/bootstrap-web installs them).
# Use: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-wasi.cmake (make web does).
set(CMAKE_SYSTEM_NAME WASI)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})  # Platform/WASI.cmake
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_C_COMPILER clang-19)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_AR llvm-ar-19 CACHE FILEPATH "")
set(CMAKE_RANLIB llvm-ranlib-19 CACHE FILEPATH "")
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)

# Exceptions as wasm instructions; the runtime that throws and catches them is
# built from source by cmake/WasmExceptionRuntime.cmake.
set(CMAKE_C_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
# A 1 MB stack (the default 64 KB is tight for scene building), and memory
# reserved up front: Node crashes at exit when a WASI module grew past ~50 MB.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -Wl,-z,stack-size=1048576 -Wl,--initial-memory=134217728")
# Release modules leave out the names and debug sections (two thirds of the file).
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-Wl,--strip-all")
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL_INIT "-Wl,--strip-all")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH /usr/lib/wasm32-wasi /usr/include/wasm32-wasi)

set(TEPORA_WEB ON CACHE BOOL "Build the WebAssembly form of the game" FORCE)
