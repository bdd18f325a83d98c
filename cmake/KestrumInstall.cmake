# What Kestrum ships: the four executables (kestrum-cli with its manual page and bash
# completion), the menu entry and its icon, the udev rule for
# the boards' serial ports, the examples and the README. `cmake --install` puts exactly these files under the prefix, and the Debian
# package (KestrumPackage.cmake) holds the same files; tests, benchmarks and the static
# libraries of src/ stay in the build folder.
include(GNUInstallDirs)

# The application's executables; the target `application` builds only them, for scripts/run
# and scripts/package, without the tests and benchmarks.
set(KESTRUM_PROGRAMS kestrum kestrum-board kestrum-ports kestrum-cli)
add_custom_target(application)
add_dependencies(application ${KESTRUM_PROGRAMS})

# Each executable answers --version with the project's version.
foreach(program IN LISTS KESTRUM_PROGRAMS)
  target_compile_definitions(${program} PRIVATE KESTRUM_VERSION="${PROJECT_VERSION}")
endforeach()

# Installing takes what is built and builds nothing, so packaging the application does not
# wait for the tests to be built.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS ${KESTRUM_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/src/resources/kestrum.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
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
# kestrum-cli's manual page, and its bash completion where bash-completion loads it on demand.
install(FILES ${PROJECT_SOURCE_DIR}/docs/man/kestrum-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/src/cli/kestrum-cli.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME kestrum-cli)
