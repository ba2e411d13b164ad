# What `cmake --install` puts on a desktop: the programs, the menu entry, the
# icons (drawn by the game's own art code at build time), the AppStream
# metainfo, the man pages and the assets folder.
include(GNUInstallDirs)

# Placeholders until the game has its own address; the id names the desktop
# entry, the icon and the metainfo alike.
set(TEPORA_APP_ID "com.example.tepora")
set(TEPORA_HOMEPAGE "https://tepora.example.com/")  # ends with /; the screenshots live below it
set(TEPORA_RELEASE_DATE "2026-12-23")
set(TEPORA_ICON_SIZES 16 22 24 32 48 64 128 256 512)

install(TARGETS tepora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(TEPORA_SCORES_PROVIDES "")
if(TARGET tepora-scores)
  install(TARGETS tepora-scores RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  set(TEPORA_SCORES_PROVIDES "\n    <binary>tepora-scores</binary>")
endif()
if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/assets)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tepora/assets)
endif()

set(TEPORA_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
set(TEPORA_DESKTOP_FILE ${TEPORA_DIST_DIR}/${TEPORA_APP_ID}.desktop)
set(TEPORA_METAINFO_FILE ${TEPORA_DIST_DIR}/${TEPORA_APP_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/dist/tepora.desktop.in ${TEPORA_DESKTOP_FILE} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/tepora.metainfo.xml.in ${TEPORA_METAINFO_FILE} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/man/tepora.6 ${TEPORA_DIST_DIR}/man/tepora.6 @ONLY)
install(FILES ${TEPORA_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TEPORA_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TEPORA_DIST_DIR}/man/tepora.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
if(TARGET tepora-scores)
  configure_file(${CMAKE_SOURCE_DIR}/dist/man/tepora-scores.1 ${TEPORA_DIST_DIR}/man/tepora-scores.1 @ONLY)
  install(FILES ${TEPORA_DIST_DIR}/man/tepora-scores.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The icons: the logo drawn at each size into a hicolor tree.
add_executable(tepora-draw-icons ${CMAKE_SOURCE_DIR}/tools/DrawIcons.cpp)
target_compile_options(tepora-draw-icons PRIVATE ${TEPORA_WARNINGS})
target_link_libraries(tepora-draw-icons PRIVATE tepora_app)
set(TEPORA_ICON_DIR ${TEPORA_DIST_DIR}/icons/hicolor)
set(TEPORA_ICON_FILES "")
foreach(size ${TEPORA_ICON_SIZES})
  list(APPEND TEPORA_ICON_FILES ${TEPORA_ICON_DIR}/${size}x${size}/apps/${TEPORA_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${TEPORA_ICON_FILES}
  COMMAND tepora-draw-icons ${TEPORA_ICON_DIR} ${TEPORA_APP_ID} ${TEPORA_ICON_SIZES}
  DEPENDS tepora-draw-icons
  COMMENT "Drawing the application icons")
add_custom_target(tepora_icons ALL DEPENDS ${TEPORA_ICON_FILES})
install(DIRECTORY ${TEPORA_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
