// SPDX-License-Identifier: MIT
// What every control widget shares.
#include "platform/fltk/controlwidget.h"

#include <FL/Fl_Window.H>

#include "platform/fltk/handlers.h"

void NoteFocus(HWND control) {
  if (GetFocus() != control) {
    HandlerScope scope;
    UserFocus(control);
  }
  // The default button's frame follows the focus.
  if (ControlWidget* widget = WidgetOf(control))
    if (Fl_Window* window = widget->Widget()->window()) window->redraw();
}
