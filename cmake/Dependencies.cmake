# Every library comes from a Debian package that scripts/bootstrap installs.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED)
# The picture pack of the WebAssembly build is deflated with zlib at build time.
find_package(ZLIB REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)

# stb ships its implementations in libstb; headers live in /usr/include/stb.
find_library(STB_LIBRARY NAMES stb REQUIRED)
find_path(STB_INCLUDE_DIR NAMES stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(stb_lib INTERFACE)
target_link_libraries(stb_lib INTERFACE ${STB_LIBRARY})
target_include_directories(stb_lib SYSTEM INTERFACE ${STB_INCLUDE_DIR})

# cpp-httplib has no CMake config: the leaderboard service and the tests' local servers find it here.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
add_library(tepora_httplib INTERFACE)
target_link_libraries(tepora_httplib INTERFACE PkgConfig::HTTPLIB Threads::Threads)
