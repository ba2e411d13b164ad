# Every library comes from a Debian package that scripts/bootstrap installs.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
# zlib bounds what a PNG inflates to, and deflates the picture pack of the WebAssembly
# build at build time.
find_package(ZLIB REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
# libpq: the leaderboard service's store past one machine.
pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET libpq)

# stb's headers come from libstb-dev (/usr/include/stb); their implementations
# are compiled with the game (src/stb), with the options set there.
find_path(STB_INCLUDE_DIR NAMES stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(stb_lib STATIC ${CMAKE_SOURCE_DIR}/src/stb/stb_impl.c)
target_include_directories(stb_lib SYSTEM PUBLIC ${STB_INCLUDE_DIR})
target_link_libraries(stb_lib PRIVATE m)
if(TEPORA_SANITIZE OR TEPORA_FUZZ)
  # Memory checks stay on in stb; its shifts of signed values are its own, not our code's faults.
  target_compile_options(stb_lib PRIVATE -fno-sanitize=undefined)
endif()

# The leaderboard service's event-driven HTTP layer: Asio and Beast's request parser (headers only).
find_package(Boost 1.74 REQUIRED)

# cpp-httplib has no CMake config: the tests' clients and local servers find it here.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
add_library(tepora_httplib INTERFACE)
target_link_libraries(tepora_httplib INTERFACE PkgConfig::HTTPLIB Threads::Threads)
