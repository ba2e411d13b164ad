# The folder a server publishes for the browser game: the page's files and nothing
# else of the build (no CMake files, archives or test modules). site/ holds
#   index.html and its scripts and manifest (page/), the service worker (page/sw.js,
#   stamped with this build's files), the module tepora-page.wasm, the picture pack
#   assets/tepora.pack, the demo promotion's pictures assets/tepora-demo.pack (kept
#   by the service worker only once fetched), the icons icons/icon-32.png, icons/icon-256.png
#   and icons/icon-512.png,
# and beside each file worth it its .br and .gz, for a server to send as they are.
# TEPORA_SITE_DIR names it (src/CMakeLists.txt).
set(TEPORA_WEB_ICONS ${CMAKE_SOURCE_DIR}/build/dist/icons/hicolor CACHE PATH
  "The desktop build's hicolor icon tree (make web draws it first)")
set(TEPORA_WEB_APP_ID com.example.tepora CACHE STRING "The icons' file name in that tree")
find_program(BROTLI brotli REQUIRED)
find_program(PNGQUANT pngquant REQUIRED)

set(site_files "")
# Copies one file into the site at a path of its own.
function(tepora_site_copy source target)
  add_custom_command(OUTPUT ${TEPORA_SITE_DIR}/${target}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${TEPORA_SITE_DIR}/${target}
    DEPENDS ${source}
    VERBATIM)
  set(site_files ${site_files} ${TEPORA_SITE_DIR}/${target} PARENT_SCOPE)
endfunction()

file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/page/*)
list(REMOVE_ITEM page_files ${CMAKE_SOURCE_DIR}/page/sw.js)
foreach(f ${page_files})
  get_filename_component(name ${f} NAME)
  tepora_site_copy(${f} ${name})
endforeach()
add_custom_command(OUTPUT ${TEPORA_SITE_DIR}/tepora-page.wasm
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:tepora-page> ${TEPORA_SITE_DIR}/tepora-page.wasm
  DEPENDS tepora-page
  VERBATIM)
list(APPEND site_files ${TEPORA_SITE_DIR}/tepora-page.wasm)
# The icons as palette pictures (a quarter of the bytes, no visible difference at
# an icon's size): the small one is the tab's icon, the others the manifest's.
foreach(n 32 256 512)
  set(icon ${TEPORA_SITE_DIR}/icons/icon-${n}.png)
  set(source ${TEPORA_WEB_ICONS}/${n}x${n}/apps/${TEPORA_WEB_APP_ID}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TEPORA_SITE_DIR}/icons
    COMMAND ${PNGQUANT} --force --speed 1 --strip --output ${icon} ${source}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND site_files ${icon})
endforeach()
list(APPEND site_files ${TEPORA_PICTURE_PACK} ${TEPORA_DEMO_PACK})

# Last: whatever else lies in the folder goes, the service worker learns the files and
# their stamp, then the compressed copies are made.
set(site_names "")
foreach(f ${site_files})
  file(RELATIVE_PATH name ${TEPORA_SITE_DIR} ${f})
  list(APPEND site_names ${name})
endforeach()
set(site_stamp ${CMAKE_BINARY_DIR}/site.stamp)
add_custom_command(OUTPUT ${site_stamp}
  COMMAND ${CMAKE_SOURCE_DIR}/tools/finish-site --on-demand assets/tepora-demo.pack ${TEPORA_SITE_DIR} ${CMAKE_SOURCE_DIR}/page/sw.js ${site_names}
  COMMAND ${CMAKE_COMMAND} -E touch ${site_stamp}
  DEPENDS ${site_files} ${CMAKE_SOURCE_DIR}/page/sw.js ${CMAKE_SOURCE_DIR}/tools/finish-site
  COMMENT "Finishing the page's folder site/"
  VERBATIM)
add_custom_target(tepora_site ALL DEPENDS ${site_stamp})
# Built before the site, so that its rules find the module and the pack made and
# do not run the pack's drawing a second time.
add_dependencies(tepora_site tepora_picture_pack tepora-page)
