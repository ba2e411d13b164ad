# The WebAssembly build has no system libraries beyond WASI libc and libc++:
# nlohmann-json is header-only, stb is compiled here from its headers, and the
# C++ exception runtime is built from LLVM's sources (scripts/bootstrap-web).

# Only the header folders we use, so that the host's /usr/include (glibc) stays out.
set(TEPORA_WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${TEPORA_WEB_HEADERS})
foreach(dir nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/bootstrap")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${TEPORA_WEB_HEADERS}/${dir} SYMBOLIC)
endforeach()

add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${TEPORA_WEB_HEADERS})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

# stb's implementations, compiled from its headers with the options of src/stb.
add_library(stb_lib STATIC ${CMAKE_SOURCE_DIR}/src/stb/stb_impl.c)
target_include_directories(stb_lib SYSTEM PUBLIC ${TEPORA_WEB_HEADERS} ${TEPORA_WEB_HEADERS}/stb)

include(cmake/WasmExceptionRuntime.cmake)
