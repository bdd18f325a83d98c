# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package kestrum_<version>_<architecture>.deb, made by `cpack -G DEB` in the build
# folder (scripts/package does it). It holds what KestrumInstall.cmake installs, under /usr,
# with the executables stripped. Its runtime dependencies are not listed by hand: CPack asks
# dpkg-shlibdeps (package dpkg-dev) for the Debian packages of the shared libraries the
# executables link (libqt6widgets6, libqt6gui6, libqt6svg6, libqt6core6, libstdc++6, libc6,
# ...), with the versions they need.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrum)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "program, run and measure small byte-code interpreter boards")
# The long description as Debian shows it, in lines of up to 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Kestrum builds programs for small microcontroller boards (Pico, Nano, Tiny,"
  "CH32) whose firmware runs a byte-code interpreter, downloads and runs them"
  "over a 1,000,000-baud serial line, shows what they print, and measures and"
  "plots the boards' inputs. A virtual board is built in, so it works without"
  "hardware; kestrum-board serves it on a pseudo-terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KESTRUM_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
# Qt's own dialogs (message box buttons, the file dialog) in the user's language; the
# windows' own texts are translated in any case.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
