# SPDX-License-Identifier: MIT
# The window program's key-to-redraw latency under X: gui_latency presses
# keys through XTest and times the drawing with DAMAGE (run by
# gui_latency.sh). Left out when the two X extensions' headers are missing.
find_package(X11 QUIET)
if(X11_FOUND AND X11_Xdamage_FOUND AND X11_XTest_FOUND)
  add_executable(gui_latency ${CMAKE_CURRENT_LIST_DIR}/gui_latency.cpp)
  target_link_libraries(gui_latency PRIVATE X11::X11 X11::Xdamage X11::Xtst)
endif()

# A plain Qt program of the same kind, for the Qt backend's ratios.
if(TARGET platform_qt)
  find_package(Qt6 QUIET COMPONENTS Widgets)
  add_executable(plain_qt ${CMAKE_CURRENT_LIST_DIR}/plain_qt.cpp)
  target_link_libraries(plain_qt PRIVATE Qt6::Widgets)
endif()
