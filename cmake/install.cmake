# SPDX-License-Identifier: MIT
# Installing Vardomex: the programs into <prefix>/bin, the data files and
# the help file into <prefix>/share/vardomex, where the programs find them
# from their own folder. Each user's settings go to ~/.config/vardomex.
#
# A per-user install (the default, into ~/.local) lists the data files it
# put there in shipped-files.txt, each with its size and time: the programs
# of another install (a system one) pass over these copies while unchanged,
# so they never read another version's catalogue, but a file the user wrote
# there is theirs and comes first. A system install (VARDOMEX_SYSTEM_INSTALL,
# as a distribution package builds it; prefix /usr/local by default) has no
# such list and adds the AppStream metainfo, which software centres read
# from the system's folders only.
#
# Every installed file is listed in install_manifest.txt, also the desktop
# entry and the list of shipped files that are written at install time:
# `xargs rm < install_manifest.txt` leaves nothing behind.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT AND NOT VARDOMEX_SYSTEM_INSTALL AND DEFINED ENV{HOME})
  set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local" CACHE PATH "Install prefix (per user)" FORCE)
endif()
set(VARDOMEX_DATA_DIR ${VARDOMEX_INSTALL_DATADIR}/vardomex)
set(VARDOMEX_DATA_FILES vardomex.dat vardinfo.dat vardomex.hlp vardomex.sym)

install(TARGETS vardomex vardomex-cli RUNTIME DESTINATION ${VARDOMEX_INSTALL_BINDIR})
list(TRANSFORM VARDOMEX_DATA_FILES PREPEND ${CMAKE_SOURCE_DIR}/data/ OUTPUT_VARIABLE data_sources)
install(FILES ${data_sources} DESTINATION ${VARDOMEX_DATA_DIR})
if(NOT VARDOMEX_SYSTEM_INSTALL)
  install(CODE "
    set(folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VARDOMEX_DATA_DIR}\")
    set(list \"# The files a per-user install of Vardomex ${PROJECT_VERSION} put here: NAME SIZE MTIME.\\n\")
    foreach(name ${VARDOMEX_DATA_FILES})
      file(SIZE \"\${folder}/\${name}\" size)
      file(TIMESTAMP \"\${folder}/\${name}\" time \"%s\" UTC)
      string(APPEND list \"\${name} \${size} \${time}\\n\")
    endforeach()
    file(WRITE \"\${folder}/shipped-files.txt\" \"\${list}\")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${folder}/shipped-files.txt\")
    message(STATUS \"Installing: \${folder}/shipped-files.txt\")
  ")
endif()

install(FILES ${CMAKE_SOURCE_DIR}/cli/vardomex-cli.bash
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME vardomex-cli)

# The man pages carry the version.
foreach(page cli/vardomex-cli.1 shell/vardomex.1)
  get_filename_component(name ${page} NAME)
  configure_file(${CMAKE_SOURCE_DIR}/${page} ${CMAKE_BINARY_DIR}/man/${name} @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/man/${name} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The desktop's menu entry and icons, for a program with a window.
if(VARDOMEX_WITH_WINDOW)
  install(CODE "
    file(READ \"${CMAKE_SOURCE_DIR}/resources/desktop/vardomex.desktop.in\" entry)
    string(REPLACE \"@BINDIR@\" \"\${CMAKE_INSTALL_PREFIX}/${VARDOMEX_INSTALL_BINDIR}\" entry \"\${entry}\")
    set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/vardomex.desktop\")
    file(WRITE \"\${file}\" \"\${entry}\")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${file}\")
    message(STATUS \"Installing: \${file}\")
  ")
  foreach(size IN LISTS VARDOMEX_ICON_SIZES)
    install(FILES ${VARDOMEX_ICON_DIR}/${size}x${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME vardomex.png)
  endforeach()
  install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/vardomex.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME vardomex.svg)
  configure_file(${CMAKE_SOURCE_DIR}/resources/desktop/org.vardomex.vardomex.metainfo.xml
    ${CMAKE_BINARY_DIR}/desktop/org.vardomex.vardomex.metainfo.xml @ONLY)
  if(VARDOMEX_SYSTEM_INSTALL)
    install(FILES ${CMAKE_BINARY_DIR}/desktop/org.vardomex.vardomex.metainfo.xml
      DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  endif()
endif()
