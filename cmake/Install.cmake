# What `cmake --install` puts on a desktop: the programs, the menu entry, the
# icons (drawn by the game's own art code at build time), the AppStream
# metainfo, the man pages, the copyright and changelog, and the assets folder.
include(GNUInstallDirs)

include(${CMAKE_SOURCE_DIR}/cmake/ProjectInfo.cmake)
# Debian keeps games in <prefix>/games (on the PATH); the service is no game.
set(TEPORA_INSTALL_GAMESDIR games)
set(TEPORA_ICON_SIZES 16 22 24 32 48 64 128 256 512)

# A stripped install (--strip, and the package) also drops the compilers'
# .comment notes, which nothing at run time reads.
function(tepora_install_program target destination)
  install(TARGETS ${target} RUNTIME DESTINATION ${destination})
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")
endfunction()

tepora_install_program(tepora ${TEPORA_INSTALL_GAMESDIR})
set(TEPORA_SCORES_PROVIDES "")
if(TARGET tepora-scores)
  tepora_install_program(tepora-scores ${CMAKE_INSTALL_BINDIR})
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
install(FILES ${TEPORA_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TEPORA_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Man pages and the changelog go out compressed (gzip -n: the same bytes on
# every build) and the copyright as plain text, where Debian looks for them.
find_program(GZIP gzip REQUIRED)
function(tepora_gzipped source output)
  configure_file(${source} ${output} @ONLY)
  add_custom_command(OUTPUT ${output}.gz
    COMMAND ${GZIP} -9nkf ${output}
    DEPENDS ${output} ${source}
    COMMENT "Compressing ${output}")
endfunction()

tepora_gzipped(${CMAKE_SOURCE_DIR}/dist/man/tepora.6 ${TEPORA_DIST_DIR}/man/tepora.6)
set(TEPORA_MAN_FILES ${TEPORA_DIST_DIR}/man/tepora.6.gz)
install(FILES ${TEPORA_DIST_DIR}/man/tepora.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
if(TARGET tepora-scores)
  tepora_gzipped(${CMAKE_SOURCE_DIR}/dist/man/tepora-scores.1 ${TEPORA_DIST_DIR}/man/tepora-scores.1)
  list(APPEND TEPORA_MAN_FILES ${TEPORA_DIST_DIR}/man/tepora-scores.1.gz)
  install(FILES ${TEPORA_DIST_DIR}/man/tepora-scores.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The package changelog's date in the form Debian changelogs use (RFC 5322).
execute_process(COMMAND date -u -d "${TEPORA_RELEASE_DATE} 12:00" "+%a, %d %b %Y %H:%M:%S +0000"
  OUTPUT_VARIABLE TEPORA_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
tepora_gzipped(${CMAKE_SOURCE_DIR}/dist/changelog.in ${TEPORA_DIST_DIR}/doc/changelog)
configure_file(${CMAKE_SOURCE_DIR}/dist/copyright.in ${TEPORA_DIST_DIR}/doc/copyright @ONLY)
install(FILES ${TEPORA_DIST_DIR}/doc/changelog.gz ${TEPORA_DIST_DIR}/doc/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Lintian's findings that are checked and meant, each with its reason in the file.
install(FILES ${CMAKE_SOURCE_DIR}/dist/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME tepora)
add_custom_target(tepora_docs ALL DEPENDS ${TEPORA_MAN_FILES} ${TEPORA_DIST_DIR}/doc/changelog.gz)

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
