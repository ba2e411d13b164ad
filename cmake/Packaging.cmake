# `make package`: a Debian package of the installed tree (cmake/Install.cmake).
# Its library dependencies come from dpkg-shlibdeps on the programs; the font
# the renderer opens by path is added by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tepora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${TEPORA_DEVELOPER_NAME})
set(CPACK_PACKAGE_CONTACT ${TEPORA_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-touch pouring game")
# Lines of at most 72 characters: the package tools show them as they stand.
set(CPACK_PACKAGE_DESCRIPTION "Each level shows a glass and a target mix: hold to pour hot water,
lift, hold to pour cold water, and lift again to end the level. The
closer the glass comes to the target, the higher the score. Includes
the leaderboard service tepora-scores when built.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# Store and promotion links open through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TEPORA_HOMEPAGE})
include(CPack)
