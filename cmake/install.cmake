# SPDX-License-Identifier: MIT
# Installing Vardomex. The programs go together into <prefix>/lib/vardomex
# with launchers in <prefix>/bin linking to them.
#
# A per-user install (the default, into ~/.local) keeps the data files and
# the help file beside the programs, where the settings file is written too.
# A system install (VARDOMEX_SYSTEM_INSTALL, as a distribution package
# builds it) puts them in <prefix>/share/vardomex, and the program keeps its
# settings in the user's ~/.config/vardomex.
#
# Every installed file is listed in install_manifest.txt, also the launchers
# and the desktop entry that are written at install time (so they name the
# prefix actually installed to): `xargs rm < install_manifest.txt` leaves
# nothing behind.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT AND NOT VARDOMEX_SYSTEM_INSTALL AND DEFINED ENV{HOME})
  set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local" CACHE PATH "Install prefix (per user, so settings can be saved)" FORCE)
endif()
set(VARDOMEX_PROGRAM_DIR lib/vardomex)
if(VARDOMEX_SYSTEM_INSTALL)
  set(VARDOMEX_DATA_DIR ${CMAKE_INSTALL_DATADIR}/vardomex)
else()
  set(VARDOMEX_DATA_DIR ${VARDOMEX_PROGRAM_DIR})
endif()

install(TARGETS vardomex vardomex-cli RUNTIME DESTINATION ${VARDOMEX_PROGRAM_DIR})
install(FILES
  ${CMAKE_SOURCE_DIR}/data/vardomex.dat
  ${CMAKE_SOURCE_DIR}/data/vardinfo.dat
  ${CMAKE_SOURCE_DIR}/data/vardomex.hlp
  ${CMAKE_SOURCE_DIR}/data/vardomex.sym
  DESTINATION ${VARDOMEX_DATA_DIR})

install(FILES ${CMAKE_SOURCE_DIR}/cli/vardomex-cli.bash
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME vardomex-cli)

# The man pages carry the version.
foreach(page cli/vardomex-cli.1 shell/vardomex.1)
  get_filename_component(name ${page} NAME)
  configure_file(${CMAKE_SOURCE_DIR}/${page} ${CMAKE_BINARY_DIR}/man/${name} @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/man/${name} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

install(CODE "
  set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
  set(root \"\$ENV{DESTDIR}\${prefix}\")
  file(MAKE_DIRECTORY \"\${root}/bin\")
  foreach(program vardomex vardomex-cli)
    file(REMOVE \"\${root}/bin/\${program}\")
    file(CREATE_LINK ../${VARDOMEX_PROGRAM_DIR}/\${program} \"\${root}/bin/\${program}\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${root}/bin/\${program}\")
    message(STATUS \"Installing: \${root}/bin/\${program}\")
  endforeach()
")

# The desktop's menu entry, icons and software-centre description, for a
# program with a window.
if(TARGET platform_fltk)
  install(CODE "
    file(READ \"${CMAKE_SOURCE_DIR}/resources/desktop/vardomex.desktop.in\" entry)
    string(REPLACE \"@BINDIR@\" \"\${CMAKE_INSTALL_PREFIX}/bin\" entry \"\${entry}\")
    set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/vardomex.desktop\")
    file(WRITE \"\${file}\" \"\${entry}\")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${file}\")
    message(STATUS \"Installing: \${file}\")
  ")
  foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/icons/${size}x${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME vardomex.png)
  endforeach()
  install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/icons/scalable.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME vardomex.svg)
  configure_file(${CMAKE_SOURCE_DIR}/resources/desktop/org.vardomex.vardomex.metainfo.xml
    ${CMAKE_BINARY_DIR}/desktop/org.vardomex.vardomex.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/desktop/org.vardomex.vardomex.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
