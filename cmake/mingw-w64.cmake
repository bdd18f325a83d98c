# SPDX-License-Identifier: GPL-3.0-or-later
# Cross build for 64-bit Windows with Debian's mingw-w64 (the posix thread model, for
# std::thread): cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake. Builds the plain C++ core
# and kestrum-cli.exe; with -DKESTRUM_MINGW_RUNTIME=shared also the window, against the Qt
# for Windows that scripts/setup-windows-qt builds (with this file, the same setting).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KESTRUM_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KESTRUM_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KESTRUM_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${KESTRUM_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${KESTRUM_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The test programs that configure runs see the same setting.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KESTRUM_MINGW_RUNTIME)
if(KESTRUM_MINGW_RUNTIME STREQUAL "shared")
  # Qt's DLLs and the programs that load them share one C++ runtime: libstdc++-6.dll,
  # libgcc_s_seh-1.dll and libwinpthread-1.dll, shipped beside them. A second, static copy
  # in the program would give each its own heap and exceptions.
else()
  # One executable that runs on its own: the C and C++ runtimes and the thread library
  # linked in.
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
endif()
