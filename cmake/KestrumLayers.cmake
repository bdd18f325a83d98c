# SPDX-License-Identifier: GPL-3.0-or-later
# Every folder under src/ is one library; its README.md says which other folders it may
# use. kestrum_layer() builds the library and refuses, at configure time, any source that
# includes a header of a folder it is not allowed to use, so the layering stays true.
set(KESTRUM_FOLDERS app cli editor files serial device lab recording board board_panel language messages)

function(kestrum_check_includes folder)
  cmake_parse_arguments(ARG "" "" "ALLOWED;SOURCES" ${ARGN})
  set(forbidden ${KESTRUM_FOLDERS})
  list(REMOVE_ITEM forbidden ${folder} ${ARG_ALLOWED})
  foreach(src IN LISTS ARG_SOURCES)
    if(IS_ABSOLUTE "${src}")
      set(path "${src}")
    else()
      set(path "${CMAKE_CURRENT_SOURCE_DIR}/${src}")
    endif()
    if(NOT EXISTS "${path}")
      continue()
    endif()
    file(STRINGS "${path}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      foreach(other IN LISTS forbidden)
        if(line MATCHES "\"${other}/")
          message(FATAL_ERROR "${path}: the ${folder} layer may not include ${other}/ (${line})")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()

# kestrum_layer(<folder> SOURCES ... [ALLOWED folders...] [LIBS extra link libraries...])
function(kestrum_layer folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;ALLOWED;LIBS" ${ARGN})
  kestrum_check_includes(${folder} ALLOWED ${ARG_ALLOWED} SOURCES ${ARG_SOURCES})
  add_library(kestrum_${folder} STATIC ${ARG_SOURCES})
  target_include_directories(kestrum_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  foreach(dep IN LISTS ARG_ALLOWED)
    target_link_libraries(kestrum_${folder} PUBLIC kestrum_${dep})
  endforeach()
  if(ARG_LIBS)
    target_link_libraries(kestrum_${folder} PUBLIC ${ARG_LIBS})
  endif()
endfunction()

# The fonts a fresh Debian system has beside the application: fonts-dejavu-core, which
# fontconfig itself pulls in (no condensed or light faces). KESTRUM_CORE_FONTS_CONFIG names a
# fontconfig file that offers these alone, made in the build folder when the fonts are found.
set(kestrum_core_font_files DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSansMono.ttf
    DejaVuSansMono-Bold.ttf DejaVuSerif.ttf DejaVuSerif-Bold.ttf)
set(kestrum_core_font_source /usr/share/fonts/truetype/dejavu)
set(KESTRUM_CORE_FONTS_CONFIG "")
if(EXISTS ${kestrum_core_font_source}/DejaVuSans.ttf)
  set(kestrum_core_fonts ${CMAKE_BINARY_DIR}/core_fonts)
  file(MAKE_DIRECTORY ${kestrum_core_fonts}/fonts)
  foreach(font IN LISTS kestrum_core_font_files)
    if(EXISTS ${kestrum_core_font_source}/${font})
      file(CREATE_LINK ${kestrum_core_font_source}/${font} ${kestrum_core_fonts}/fonts/${font}
           SYMBOLIC)
    endif()
  endforeach()
  file(WRITE ${kestrum_core_fonts}/fonts.conf
"<?xml version=\"1.0\"?>
<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">
<fontconfig>
  <dir>${kestrum_core_fonts}/fonts</dir>
  <cachedir>${kestrum_core_fonts}/cache</cachedir>
  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>
</fontconfig>
")
  set(KESTRUM_CORE_FONTS_CONFIG ${kestrum_core_fonts}/fonts.conf)
endif()

# A GoogleTest program run by CTest, on Qt's offscreen platform. GERMAN runs its tests a second
# time under a German locale (named "<test>/de_DE", label "german"): the windows then speak
# German, and what the system fixes must come out as it does in English. ONLY_GERMAN runs
# them under the German locale alone. CORE_FONTS runs them once more, in the default locale,
# with only the fonts of a fresh system (named "<test>/core_fonts", label "core_fonts"),
# whatever else this machine has installed.
function(kestrum_test name)
  cmake_parse_arguments(ARG "QT;GERMAN;ONLY_GERMAN;CORE_FONTS" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  kestrum_test_headers(${name} ${ARG_LIBS})
  set(props ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  if(NOT ARG_ONLY_GERMAN)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
  endif()
  if(ARG_GERMAN OR ARG_ONLY_GERMAN)
    # A discovered test takes one value a property: LC_ALL outranks whatever locale the caller
    # has, LANGUAGE goes so that it cannot choose another language, and the test program's
    # QApplication takes the offscreen platform by itself (tests/app/qt_application.cpp).
    set(labels german ${ARG_LABELS})
    string(REPLACE ";" "\\;" labels "${labels}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_SUFFIX "/de_DE"
      PROPERTIES
        ENVIRONMENT "LC_ALL=de_DE.UTF-8"
        ENVIRONMENT_MODIFICATION "LANGUAGE=unset:"
        LABELS "${labels}")
  endif()
  if(ARG_CORE_FONTS AND ARG_ONLY_GERMAN)
    # A discovered test takes one value a property, and the German run needs two already.
    message(FATAL_ERROR "${name}: CORE_FONTS runs in the default locale, not with ONLY_GERMAN")
  endif()
  if(ARG_CORE_FONTS AND KESTRUM_CORE_FONTS_CONFIG)
    # The test program's QApplication takes the offscreen platform by itself.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_SUFFIX "/core_fonts"
      PROPERTIES ENVIRONMENT "FONTCONFIG_FILE=${KESTRUM_CORE_FONTS_CONFIG}" LABELS core_fonts)
  endif()
endfunction()

# Adds the src/ folders that already hold a CMakeLists.txt, in the order given.
macro(kestrum_add_folders)
  foreach(folder ${ARGN})
    if(EXISTS ${PROJECT_SOURCE_DIR}/src/${folder}/CMakeLists.txt)
      add_subdirectory(src/${folder})
    endif()
  endforeach()
endmacro()
