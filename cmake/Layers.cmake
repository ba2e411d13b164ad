# One static library per layer; its sources are every .cpp under its folder,
# so adding a file needs no edit here.
# A folder's main.cpp belongs to an executable, not to the layer; EXCLUDE
# names further path patterns that belong to a target of their own.
# Sources in a browser/ subfolder belong to the WebAssembly build only; the ones in
# a desktop/ subfolder to the desktop build only.
function(tepora_layer name dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  if(TEPORA_WEB)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/src/${dir}/(.*/)?desktop/")
  else()
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/src/${dir}/(.*/)?browser/")
  endif()
  foreach(pattern ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT srcs)
    # An empty layer still needs a source so that the target can exist.
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty_layer.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${TEPORA_WARNINGS})
endfunction()

# One GoogleTest binary per tests/ folder, linking the given libraries.
function(tepora_test_suite name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs} ${CMAKE_SOURCE_DIR}/tests/environment/TestEnvironment.cpp)
  target_compile_definitions(${name} PRIVATE TEPORA_BIN_PATH="${CMAKE_BINARY_DIR}/tepora")
  target_compile_options(${name} PRIVATE ${TEPORA_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  # Every test program sees the game's build-time settings (the environment registers them).
  target_link_libraries(${name} PRIVATE ${ARGN} tepora_foundation tepora_testsupport GTest::gmock
    GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()
