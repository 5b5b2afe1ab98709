# SPDX-License-Identifier: MIT
# Registers the scenarios of gui_test.sh for one window backend; included
# by the backends' test folders (tests/gui, tests/qt). Each test starts an
# X server of its own (Xvfb). The FLTK backend's tests are named
# gui_SCENARIO, another backend's gui_BACKEND_SCENARIO, and their
# screenshots go to build/screenshots, or build/screenshots/BACKEND.

# vardomex_gui_test(NAME test SCENARIO scenario BACKEND backend [ENV var=value...]
#   [SHOTS dir] [TOOLS]) registers one scenario run with the backend
# (VARDOMEX_PLATFORM) and the environment given (GUI_SCREEN=WxHxD for
# another screen than 1280x1024x24); TOOLS passes the folder of the tests'
# helper programs (clipboard_keeper, startup_watcher).
function(vardomex_gui_test)
  cmake_parse_arguments(PARSE_ARGV 0 G "TOOLS" "NAME;SCENARIO;BACKEND;SHOTS" "ENV")
  set(tools)
  if(G_TOOLS)
    set(tools $<TARGET_FILE_DIR:clipboard_keeper>)
  endif()
  vardomex_x_test(NAME ${G_NAME}
    COMMAND ${CMAKE_COMMAND} -E env VARDOMEX_PLATFORM=${G_BACKEND} ${G_ENV}
      bash ${CMAKE_SOURCE_DIR}/tests/gui/gui_test.sh ${G_SCENARIO} ${VARDOMEX_BIN_DIR} ${G_SHOTS} ${tools})
  set_tests_properties(${G_NAME} PROPERTIES LABELS "nosan;gui" TIMEOUT 120)
endfunction()

# The tests' name prefix and screenshot folder of a backend.
macro(vardomex_gui_names backend)
  if("${backend}" STREQUAL fltk)
    set(prefix gui_)
    set(shots ${CMAKE_BINARY_DIR}/screenshots)
  else()
    set(prefix gui_${backend}_)
    set(shots ${CMAKE_BINARY_DIR}/screenshots/${backend})
  endif()
endmacro()

# vardomex_gui_scenarios(BACKEND backend [ENV var=value...] SCENARIOS scenario...)
# registers scenarios under openbox, with the tests' helper programs.
function(vardomex_gui_scenarios)
  cmake_parse_arguments(PARSE_ARGV 0 S "" "BACKEND" "ENV;SCENARIOS")
  vardomex_gui_names(${S_BACKEND})
  foreach(scenario ${S_SCENARIOS})
    vardomex_gui_test(NAME ${prefix}${scenario} SCENARIO ${scenario} BACKEND ${S_BACKEND} ENV ${S_ENV}
      SHOTS ${shots} TOOLS)
  endforeach()
endfunction()

# vardomex_window_manager_tests(BACKEND backend [ENV var=value...]) registers
# what the window manager decides, under openbox and icewm (when installed):
# the windows' ties to their owners, their places on two monitors (with
# xrandr), a second copy; and the Info window under icewm and under none.
function(vardomex_window_manager_tests)
  cmake_parse_arguments(PARSE_ARGV 0 W "" "BACKEND" "ENV")
  vardomex_gui_names(${W_BACKEND})
  find_program(ICEWM icewm)
  find_program(XRANDR xrandr)
  set(placing_managers openbox)
  set(info_managers none)
  if(ICEWM)
    list(APPEND placing_managers icewm)
    list(APPEND info_managers icewm)
  endif()
  foreach(wm ${placing_managers})
    foreach(scenario info_start modal_focus second_copy)
      vardomex_gui_test(NAME ${prefix}${scenario}_${wm} SCENARIO ${scenario} BACKEND ${W_BACKEND}
        ENV ${W_ENV} GUI_WM=${wm} SHOTS ${shots}/${wm})
    endforeach()
    if(XRANDR)
      vardomex_gui_test(NAME ${prefix}on_screen_${wm} SCENARIO on_screen BACKEND ${W_BACKEND}
        ENV ${W_ENV} GUI_WM=${wm} GUI_MONITORS=2 GUI_SCREEN=2560x1024x24 SHOTS ${shots}/${wm})
    endif()
  endforeach()
  foreach(wm ${info_managers})
    vardomex_gui_test(NAME ${prefix}info_${wm} SCENARIO info BACKEND ${W_BACKEND}
      ENV ${W_ENV} GUI_WM=${wm} SHOTS ${shots}/${wm})
  endforeach()
endfunction()
