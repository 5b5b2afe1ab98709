# SPDX-License-Identifier: MIT
# Installing the window program for the desktop. The programs, the data
# files and the help file go into one folder, <prefix>/lib/vardomex, since
# the programs find their files (and write the settings file) beside
# themselves; launchers in <prefix>/bin link to them. The default prefix is
# the user's ~/.local, where the settings file can be written; in a
# system-wide read-only install the program runs but its settings are not
# saved. A desktop entry and the icon make it appear in the desktop's menus.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT AND DEFINED ENV{HOME})
  set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local" CACHE PATH "Install prefix (per user, so settings can be saved)" FORCE)
endif()
set(VARDOMEX_PROGRAM_DIR lib/vardomex)

if(EXISTS ${CMAKE_SOURCE_DIR}/shell/CMakeLists.txt)
  install(PROGRAMS $<TARGET_FILE:vardomex> DESTINATION ${VARDOMEX_PROGRAM_DIR})
endif()
file(GLOB vardomex_shipped_files ${CMAKE_SOURCE_DIR}/data/*.dat ${CMAKE_SOURCE_DIR}/data/*.hlp)
install(FILES ${vardomex_shipped_files} DESTINATION ${VARDOMEX_PROGRAM_DIR})

# Launchers and the desktop entry are written at install time, so that they
# name the prefix actually installed to.
install(CODE "
  set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
  set(root \"\$ENV{DESTDIR}\${prefix}\")
  file(MAKE_DIRECTORY \"\${root}/bin\" \"\${root}/share/applications\")
  foreach(program vardomex vardomex-cli)
    file(REMOVE \"\${root}/bin/\${program}\")
    file(CREATE_LINK ../${VARDOMEX_PROGRAM_DIR}/\${program} \"\${root}/bin/\${program}\" SYMBOLIC)
    message(STATUS \"Installing: \${root}/bin/\${program}\")
  endforeach()
  file(WRITE \"\${root}/share/applications/vardomex.desktop\" \"[Desktop Entry]
Type=Application
Name=Vardomex
GenericName=Unit Converter
Comment=Convert values between units of measurement
Exec=\${prefix}/bin/vardomex
Icon=vardomex
Terminal=false
Categories=Utility;Calculator;
Keywords=unit;convert;conversion;measure;
StartupWMClass=vardomex
\")
  message(STATUS \"Installing: \${root}/share/applications/vardomex.desktop\")
")

find_package(PNG QUIET)
if(PNG_FOUND)
  add_executable(vardomex_writeicon ${CMAKE_CURRENT_SOURCE_DIR}/desktop/writeicon.cpp)
  target_link_libraries(vardomex_writeicon PRIVATE resources PNG::PNG)
  set_target_properties(vardomex_writeicon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/vardomex.png
    COMMAND vardomex_writeicon ${CMAKE_CURRENT_BINARY_DIR}/vardomex.png
    DEPENDS vardomex_writeicon)
  add_custom_target(vardomex_icon ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/vardomex.png)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/vardomex.png DESTINATION share/icons/hicolor/32x32/apps)
endif()
