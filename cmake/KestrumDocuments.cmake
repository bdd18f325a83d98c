# SPDX-License-Identifier: GPL-3.0-or-later
# The documents a Debian system expects beside the programs, compressed as Debian compresses
# them (gzip -9n: best compression, no name or time stamp, so that two builds give the same
# bytes): a manual page for every page in docs/man (each executable has one), the Debian
# changelog, and the machine-readable copyright file. The changelog and the copyright file
# carry the maintainer chosen at build time. They are made with the application (the target
# `application`), as installing builds nothing.

file(GLOB KESTRUM_MANUAL_PAGES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/*.1)
set(documents_dir ${PROJECT_BINARY_DIR}/documents)
set(compressed_documents)

# Compresses `source` into `target` with gzip -9n.
function(kestrum_compress source target)
  add_custom_command(OUTPUT ${target}
    COMMAND gzip -9n -c ${source} > ${target}
    DEPENDS ${source}
    COMMENT "Compressing ${target}")
endfunction()

foreach(page IN LISTS KESTRUM_MANUAL_PAGES)
  get_filename_component(name ${page} NAME)
  kestrum_compress(${page} ${documents_dir}/${name}.gz)
  list(APPEND compressed_documents ${documents_dir}/${name}.gz)
  install(FILES ${documents_dir}/${name}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${documents_dir}/changelog @ONLY)
kestrum_compress(${documents_dir}/changelog ${documents_dir}/changelog.gz)
list(APPEND compressed_documents ${documents_dir}/changelog.gz)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${documents_dir}/copyright @ONLY)

add_custom_target(documents ALL DEPENDS ${compressed_documents})
add_dependencies(application documents)
install(FILES ${documents_dir}/changelog.gz ${documents_dir}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kestrum)
