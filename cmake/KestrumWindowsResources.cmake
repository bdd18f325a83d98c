# SPDX-License-Identifier: GPL-3.0-or-later
# What Explorer, the Start menu and "Apps & features" show of kestrum.exe: its icon, made from
# our own src/resources/kestrum.svg (rsvg-convert renders each size, icotool packs them; both
# from scripts/setup-windows), and its version information, compiled in with windres.
# They are made in the build's own CMakeFiles/kestrum_windows_resources (not beside the program,
# whose folder is what the package ships); scripts/package-windows takes the icon from there
# for the installer.
set(KESTRUM_ICON_SIZES 16 20 24 32 40 48 64 256)

# kestrum_windows_resources(<target>): the icon and the version information into the target.
function(kestrum_windows_resources target)
  find_program(KESTRUM_RSVG_CONVERT rsvg-convert REQUIRED)
  find_program(KESTRUM_ICOTOOL icotool REQUIRED)
  set(svg ${PROJECT_SOURCE_DIR}/src/resources/kestrum.svg)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/kestrum_windows_resources)
  set(icon ${folder}/kestrum.ico)
  set(pngs "")
  set(render "")
  foreach(size IN LISTS KESTRUM_ICON_SIZES)
    set(png ${folder}/${size}.png)
    list(APPEND render COMMAND ${KESTRUM_RSVG_CONVERT} --width ${size} --height ${size}
         --output ${png} ${svg})
    # The largest one stays a PNG inside the icon, as Windows reads it; the others are bitmaps.
    if(size EQUAL 256)
      list(APPEND pngs --raw=${png})
    else()
      list(APPEND pngs ${png})
    endif()
  endforeach()
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    ${render}
    COMMAND ${KESTRUM_ICOTOOL} --create --output=${icon} ${pngs}
    DEPENDS ${svg}
    COMMENT "Making kestrum.ico from kestrum.svg"
    VERBATIM)

  set(KESTRUM_ICON_FILE ${icon})
  set(KESTRUM_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0")
  if(PROJECT_VERSION_PATCH)
    set(KESTRUM_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
  endif()
  set(rc ${folder}/kestrum.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/kestrum.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${icon})
  target_sources(${target} PRIVATE ${rc})
endfunction()
