# SPDX-License-Identifier: GPL-3.0-or-later
# The window for Windows: Qt for Windows (scripts/setup-windows-qt, given as
# CMAKE_PREFIX_PATH) with its tools from the host's Qt of the same version (QT_HOST_PATH, set
# by that Qt's own files), and the shared C++ runtime that its DLLs use
# (-DKESTRUM_MINGW_RUNTIME=shared with cmake/mingw-w64.cmake).
if(NOT KESTRUM_MINGW_RUNTIME STREQUAL "shared")
  message(FATAL_ERROR "the window for Windows wants -DKESTRUM_MINGW_RUNTIME=shared: the Qt DLLs "
                      "and the program must share one C++ runtime")
endif()

set(CMAKE_AUTORCC ON)
# The host's rcc compresses with zstd where that pays, but this Qt reads zlib's alone.
set(CMAKE_AUTORCC_OPTIONS --no-zstd)
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Svg Test)
# lupdate and lrelease are the host's: the Windows Qt is built without Qt's tools.
find_package(Qt6 6.4 REQUIRED COMPONENTS LinguistTools)

# What kestrum.exe loads, copied beside it in the build (and so into the package): the Qt
# DLLs, the plugins in their folders (the Windows platform, the offscreen one for tests without
# a display, SVG pictures and icons, the native style), and the one C++ runtime of them all.
set(KESTRUM_QT_DLLS Qt6Core Qt6Gui Qt6Widgets Qt6Svg)
set(KESTRUM_QT_PLUGINS platforms/qwindows platforms/qoffscreen imageformats/qsvg
    iconengines/qsvgicon styles/qwindowsvistastyle)
set(KESTRUM_MINGW_DLLS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
# The faces the windows are laid out with on Linux, with their licence, into fonts\ beside it
# (src/app/packaged_fonts.h): DejaVu Sans, from Debian's fonts-dejavu-core.
set(KESTRUM_WINDOWS_FONT_SOURCE /usr/share/fonts/truetype/dejavu CACHE PATH
    "Where DejaVuSans.ttf and DejaVuSans-Bold.ttf are taken from")
set(KESTRUM_WINDOWS_FONT_LICENCE /usr/share/doc/fonts-dejavu-core/copyright CACHE FILEPATH
    "The DejaVu fonts' licence text")
set(KESTRUM_WINDOWS_FONTS ${KESTRUM_WINDOWS_FONT_SOURCE}/DejaVuSans.ttf
    ${KESTRUM_WINDOWS_FONT_SOURCE}/DejaVuSans-Bold.ttf)
foreach(font IN LISTS KESTRUM_WINDOWS_FONTS KESTRUM_WINDOWS_FONT_LICENCE)
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "${font} is missing: the window for Windows brings DejaVu Sans along "
                        "(Debian's fonts-dejavu-core)")
  endif()
endforeach()

function(kestrum_find_mingw_dll name result)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    find_file(path_${name} ${name} PATHS /usr/${KESTRUM_MINGW_PREFIX}/lib NO_DEFAULT_PATH
              NO_CMAKE_FIND_ROOT_PATH)
    set(path "${path_${name}}")
  endif()
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "the mingw runtime's ${name} is not found")
  endif()
  set(${result} "${path}" PARENT_SCOPE)
endfunction()

# kestrum_deploy_windows_runtime(<target> [TEST]): after each build of the target, the DLLs,
# plugins and fonts it loads are beside it; TEST adds Qt's test library.
function(kestrum_deploy_windows_runtime target)
  cmake_parse_arguments(ARG "TEST" "" "" ${ARGN})
  get_target_property(core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
  if(NOT core_dll)
    get_target_property(core_dll Qt6::Core IMPORTED_LOCATION)
  endif()
  get_filename_component(qt_bin "${core_dll}" DIRECTORY)
  get_filename_component(qt_prefix "${qt_bin}" DIRECTORY)
  set(dlls ${KESTRUM_QT_DLLS})
  if(ARG_TEST)
    list(APPEND dlls Qt6Test)
  endif()
  set(commands "")
  foreach(dll IN LISTS dlls)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${qt_bin}/${dll}.dll
         $<TARGET_FILE_DIR:${target}>)
  endforeach()
  foreach(plugin IN LISTS KESTRUM_QT_PLUGINS)
    get_filename_component(folder ${plugin} DIRECTORY)
    list(APPEND commands
         COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${target}>/${folder}
         COMMAND ${CMAKE_COMMAND} -E copy_if_different ${qt_prefix}/plugins/${plugin}.dll
         $<TARGET_FILE_DIR:${target}>/${folder})
  endforeach()
  list(APPEND commands COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${target}>/fonts)
  foreach(font IN LISTS KESTRUM_WINDOWS_FONTS)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font}
         $<TARGET_FILE_DIR:${target}>/fonts)
  endforeach()
  list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_if_different
       ${KESTRUM_WINDOWS_FONT_LICENCE} $<TARGET_FILE_DIR:${target}>/fonts/LICENSE-DejaVu.txt)
  foreach(dll IN LISTS KESTRUM_MINGW_DLLS)
    kestrum_find_mingw_dll(${dll} path)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${path}
         $<TARGET_FILE_DIR:${target}>)
  endforeach()
  add_custom_command(TARGET ${target} POST_BUILD ${commands} VERBATIM)
endfunction()
