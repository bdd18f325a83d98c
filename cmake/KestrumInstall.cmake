# SPDX-License-Identifier: GPL-3.0-or-later
# What Kestrum ships: the four executables with their manual pages (kestrum-cli also with
# its bash completion), the menu entry, its icon and AppStream metainfo, the udev rule for
# the boards' serial ports, the examples, the README, the copyright file and the changelog.
# `cmake --install` puts exactly these files under the prefix, and the Debian package
# (KestrumPackage.cmake) holds the same files; tests, benchmarks and the static libraries of
# src/ stay in the build folder.
include(GNUInstallDirs)

# Who answers for the package: its Maintainer field, the copyright file's contact and the
# changelog's signature.
set(kestrum_maintainer "Kestrum <maintainers@kestrum.org>")
set(KESTRUM_PACKAGE_MAINTAINER "${kestrum_maintainer}"
    CACHE STRING "The package's maintainer: the project's name and contact address")
# A build folder configured before the project had an address of its own keeps the old
# placeholder in its cache: it gives way to the project's address.
if(KESTRUM_PACKAGE_MAINTAINER STREQUAL "Kestrum developers <kestrum@example.org>")
  set_property(CACHE KESTRUM_PACKAGE_MAINTAINER PROPERTY VALUE "${kestrum_maintainer}")
endif()

# The application's executables; the target `application` builds only them, for scripts/run
# and scripts/package, without the tests and benchmarks.
set(KESTRUM_PROGRAMS kestrum kestrum-board kestrum-ports kestrum-cli)
add_custom_target(application)
add_dependencies(application ${KESTRUM_PROGRAMS})

# Each executable answers --version with the project's version. Its relocations are all
# resolved at start and then made read-only (full RELRO), as Debian links its programs.
foreach(program IN LISTS KESTRUM_PROGRAMS)
  target_compile_definitions(${program} PRIVATE KESTRUM_VERSION="${PROJECT_VERSION}")
  target_link_options(${program} PRIVATE -Wl,-z,relro,-z,now)
endforeach()

# Installing takes what is built and builds nothing, so packaging the application does not
# wait for the tests to be built.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS ${KESTRUM_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(KESTRUM_APP_ID org.kestrum.kestrum)
install(FILES ${PROJECT_SOURCE_DIR}/src/resources/${KESTRUM_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/src/resources/${KESTRUM_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/src/resources/kestrum.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# udev reads /usr/lib/udev/rules.d (a package's place; /lib/udev/rules.d is the same folder
# on a merged /usr), so the rule goes to lib/udev/rules.d under the prefix, whatever the
# libraries' own folder is.
set(KESTRUM_UDEV_RULES_DIR lib/udev/rules.d
    CACHE STRING "Where the udev rule is installed, relative to the prefix")
install(FILES ${PROJECT_SOURCE_DIR}/src/resources/60-kestrum.rules
        DESTINATION ${KESTRUM_UDEV_RULES_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/kestrum/examples)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kestrum)
include(KestrumDocuments)
# kestrum-cli's bash completion, where bash-completion loads it on demand.
install(FILES ${PROJECT_SOURCE_DIR}/src/cli/kestrum-cli.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME kestrum-cli)
