# SPDX-License-Identifier: MIT
# The window program's key-to-redraw latency under X: gui_latency presses
# keys through XTest and times the drawing with DAMAGE (run by
# gui_latency.sh). Left out when the two X extensions' headers are missing.
find_package(X11 QUIET)
if(X11_FOUND AND X11_Xdamage_FOUND AND X11_XTest_FOUND)
  add_executable(gui_latency ${CMAKE_CURRENT_LIST_DIR}/gui_latency.cpp)
  target_link_libraries(gui_latency PRIVATE X11::X11 X11::Xdamage X11::Xtst)
endif()

# A plain Qt program of the same kind, for the Qt backend's ratios, and the
# layout time of help pages in the Qt help window's view.
if(TARGET platform_qt)
  find_package(Qt6 QUIET COMPONENTS Widgets)
  add_executable(plain_qt ${CMAKE_CURRENT_LIST_DIR}/plain_qt.cpp)
  target_link_libraries(plain_qt PRIVATE Qt6::Widgets)
  add_executable(helpview_layout_qt ${CMAKE_CURRENT_LIST_DIR}/helpview_layout_qt.cpp)
  target_link_libraries(helpview_layout_qt PRIVATE platform Qt6::Widgets)
  target_include_directories(helpview_layout_qt PRIVATE ${CMAKE_SOURCE_DIR})
endif()

# Layout time of help pages in FLTK's help view (the large pages of
# helppages.h, or topic bodies from files such as helpview_fuzz's findings).
if(TARGET platform_fltk)
  add_executable(helpview_layout ${CMAKE_CURRENT_LIST_DIR}/helpview_layout.cpp)
  target_link_libraries(helpview_layout PRIVATE platform_fltk platform)
  target_include_directories(helpview_layout PRIVATE ${CMAKE_SOURCE_DIR})
  target_include_directories(helpview_layout SYSTEM PRIVATE ${VARDOMEX_FLTK_INCLUDE})
endif()
