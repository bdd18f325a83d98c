# SPDX-License-Identifier: GPL-3.0-or-later
# The window's widget tests, cross-built against the Qt for Windows and run under wine on Qt's
# offscreen platform (the test programs choose it themselves: wine hands a program no variable
# whose name starts with QT_), each beside the Qt DLLs and plugins it loads. These are the
# programs whose tests need nothing of the system but Qt: the editor, the output line, start-up
# and the modes on the recording line, the lab panel's layout and plot area, the plot canvas,
# the help pictures, the palettes, the accessible names, German, and the front panel. Those on
# pseudo-terminals, device nodes, named pipes, POSIX file rights, signals or X11 stay Linux's.
# Each program is one CTest case; those named .../de_DE run under a German locale.

add_library(kestrum_windows_app_testing OBJECT
  ${tests}/app/qt_application.cpp
  ${tests}/app/form_fixture.cpp
  ${tests}/app/shown_tool_tip.cpp
  ${tests}/app/dark_palette.cpp)
target_link_libraries(kestrum_windows_app_testing PUBLIC kestrum_app Qt6::Widgets Qt6::Test
  GTest::gtest)
target_include_directories(kestrum_windows_app_testing PUBLIC ${tests})

add_library(kestrum_windows_widget_plot_fakes STATIC ${tests}/lab/plot_fakes.cpp)
target_link_libraries(kestrum_windows_widget_plot_fakes PUBLIC kestrum_lab)
target_include_directories(kestrum_windows_widget_plot_fakes PUBLIC ${tests})

set(resources ${PROJECT_SOURCE_DIR}/src/resources/resources.qrc)

# Wine takes a prefix's number formats from the locale it was made under: the German runs want
# a prefix made under de_DE.UTF-8, as a German Windows is (.ci/steps/windows_window.sh).
set(KESTRUM_WINE_GERMAN_PREFIX "" CACHE PATH "The wine prefix for the German runs")
set(german_environment "LC_ALL=de_DE.UTF-8")
if(KESTRUM_WINE_GERMAN_PREFIX)
  list(APPEND german_environment "WINEPREFIX=${KESTRUM_WINE_GERMAN_PREFIX}")
endif()

# kestrum_windows_widget_test(<name> SOURCES ... [LIBS ...] [GERMAN | ONLY_GERMAN])
function(kestrum_windows_widget_test name)
  cmake_parse_arguments(ARG "GERMAN;ONLY_GERMAN" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} kestrum_windows_app_testing GTest::gtest
    GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${tests})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  kestrum_deploy_windows_runtime(${name} TEST)
  if(NOT ARG_ONLY_GERMAN)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES TIMEOUT 300 ENVIRONMENT "LC_ALL=C")
  endif()
  if(ARG_GERMAN OR ARG_ONLY_GERMAN)
    add_test(NAME ${name}/de_DE COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name}/de_DE PROPERTIES TIMEOUT 300 ENVIRONMENT "${german_environment}")
  endif()
endfunction()

kestrum_windows_widget_test(app_output_line_test SOURCES ${tests}/app/output_line_edit_test.cpp)
kestrum_windows_widget_test(app_start_up_test SOURCES ${tests}/app/start_up_test.cpp GERMAN)
# The messages' German is checked on Linux, where its test raises each one on real files,
# devices and pseudo-terminals; the translation tool reads the Windows-only sources too.
kestrum_windows_widget_test(app_german_window_test SOURCES ${tests}/app/german_window_test.cpp
  ONLY_GERMAN)
kestrum_windows_widget_test(app_editor_widget_test SOURCES ${tests}/app/editor_widget_test.cpp
  GERMAN)
kestrum_windows_widget_test(app_lab_group_box_test SOURCES ${tests}/app/lab_group_box_test.cpp
  GERMAN)
kestrum_windows_widget_test(app_plot_canvas_test SOURCES ${tests}/app/plot_canvas_test.cpp
  LIBS kestrum_windows_widget_plot_fakes)
kestrum_windows_widget_test(app_plot_area_test SOURCES ${tests}/app/plot_area_test.cpp)
kestrum_windows_widget_test(app_connection_test SOURCES ${tests}/app/connection_test.cpp)
kestrum_windows_widget_test(app_modes_test SOURCES ${tests}/app/modes_test.cpp ${resources}
  LIBS Qt6::Svg)
kestrum_windows_widget_test(app_board_pictures_test
  SOURCES ${tests}/app/board_pictures_test.cpp ${resources} LIBS Qt6::Svg)
kestrum_windows_widget_test(app_accessibility_test
  SOURCES ${tests}/app/accessibility_test.cpp ${tests}/app/accessible_walk.cpp ${resources}
  LIBS Qt6::Svg)
kestrum_windows_widget_test(app_picture_words_test
  SOURCES ${tests}/app/picture_words_test.cpp ${resources} GERMAN)
kestrum_windows_widget_test(app_dark_palette_test SOURCES ${tests}/app/dark_palette_test.cpp)
kestrum_windows_widget_test(board_panel_app_tests
  SOURCES ${tests}/board_panel/beside_main_window_test.cpp)
