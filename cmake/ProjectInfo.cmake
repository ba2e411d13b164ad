# Who and where the project is: one place for the names that the menu entry, the
# AppStream metainfo, the Debian package and the Makefile carry. These are
# placeholders until the game has an address of its own; change them here only
# (the Makefile reads TEPORA_APP_ID from this file too).

# Reverse-DNS id: names the desktop entry, the icons and the metainfo alike.
set(TEPORA_APP_ID "com.example.tepora")
# The game's home page; ends with /.
set(TEPORA_HOMEPAGE "https://tepora.example.com/")
# Where the metainfo's screenshots are published (docs/screenshot-*.png); ends with /.
set(TEPORA_SCREENSHOT_BASE_URL "${TEPORA_HOMEPAGE}screenshots/")
# Who makes the game, as stores and the metainfo show it.
set(TEPORA_DEVELOPER_NAME "The Tepora developers")
# The package's maintainer: "Name <address>".
set(TEPORA_MAINTAINER "${TEPORA_DEVELOPER_NAME} <tepora@example.com>")
# The licence of the project's own code (LICENSE); an SPDX id.
set(TEPORA_LICENSE "MIT")
set(TEPORA_COPYRIGHT_YEARS "2026")
# The date of this version's release, for the metainfo and the package changelog.
set(TEPORA_RELEASE_DATE "2026-12-23")
