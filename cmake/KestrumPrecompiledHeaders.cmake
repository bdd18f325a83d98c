# SPDX-License-Identifier: GPL-3.0-or-later
# Precompiled Qt headers for the widget sources: reading the Qt headers is most of the compile
# time of each of them (a third of it is left with a precompiled set). One set is made for
# the window's library and one for the widget test support in tests/app, which the widget
# tests beside it share (a shared set needs the same compiler options, which sources of the
# same folder and libraries have). Off when a compiler launcher such as ccache is set: it
# does not cache compiles that use a precompiled set.
option(KESTRUM_PCH "Precompile the Qt headers of the widget sources" ON)
if(KESTRUM_PCH AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(KESTRUM_USE_PCH ON)
else()
  set(KESTRUM_USE_PCH OFF)
endif()

set(KESTRUM_STD_HEADERS <algorithm> <array> <chrono> <cstdint> <functional> <memory> <string>
    <string_view> <vector>)
set(KESTRUM_QT_HEADERS <QAction> <QApplication> <QComboBox> <QImage> <QLabel> <QLineEdit>
    <QMenu> <QPainter> <QPushButton> <QScrollBar> <QString> <QTimer> <QWidget>)

function(kestrum_widget_headers target)
  if(KESTRUM_USE_PCH)
    target_precompile_headers(${target} PRIVATE ${KESTRUM_STD_HEADERS} ${KESTRUM_QT_HEADERS})
  endif()
endfunction()

function(kestrum_widget_test_headers target)
  if(KESTRUM_USE_PCH)
    target_precompile_headers(${target} PRIVATE ${KESTRUM_STD_HEADERS} ${KESTRUM_QT_HEADERS}
                              <QTest> <gtest/gtest.h>)
  endif()
endfunction()

# A widget test in tests/app shares the set of the widget test support beside it.
function(kestrum_test_headers name)
  if(KESTRUM_USE_PCH AND kestrum_app_testing IN_LIST ARGN AND TARGET kestrum_app_testing
     AND CMAKE_CURRENT_SOURCE_DIR STREQUAL "${PROJECT_SOURCE_DIR}/tests/app")
    target_precompile_headers(${name} REUSE_FROM kestrum_app_testing)
  endif()
endfunction()
