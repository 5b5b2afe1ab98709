// SPDX-License-Identifier: MIT
// One widget per control record, of the control's family.
#include "platform/fltk/controls.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include "platform/fltk/buttons.h"
#include "platform/fltk/controlwidget.h"
#include "platform/fltk/edits.h"
#include "platform/fltk/lists.h"
#include "platform/fltk/statics.h"
#include "platform/fltk/windowmanager.h"

namespace {

// Picks the widget family by the record's Class; x and y must already include the client area's
// offset. A Class that no case names ends as a static.
ControlWidget* NewWidget(HWND control, int x, int y) {
  switch (control->Class) {
    case ControlKind::Static: return MakeStaticWidget(control, x, y);
    case ControlKind::Icon: return MakeIconWidget(control, x, y);
    case ControlKind::GroupBox: return MakeGroupBoxWidget(control, x, y);
    case ControlKind::Edit: return MakeEditWidget(control, x, y);
    case ControlKind::ListBox: return MakeListWidget(control, x, y);
    case ControlKind::ComboBox: return MakeComboWidget(control, x, y);
    case ControlKind::PushButton: return MakePushButtonWidget(control, x, y);
    case ControlKind::RadioButton: return MakeRadioButtonWidget(control, x, y);
    case ControlKind::CheckBox: return MakeCheckBoxWidget(control, x, y);
  }
  return MakeStaticWidget(control, x, y);
}

}  // namespace

ControlWidget* MakeControlWidget(HWND control, int ox, int oy) {
  // The record's Rect counts from the client area, the widget's place from the window: with oy 20
  // and top 5 the widget starts at y 25.
  ControlWidget* made = NewWidget(control, ox + control->Rect.left, oy + control->Rect.top);
  Fl_Widget* widget = made->Widget();
  widget->user_data(control);
  if (!(control->Style & WS_VISIBLE)) widget->hide();
  if (control->Style & WS_DISABLED) widget->deactivate();
  // Must come before UpdateControlWidget, which finds the widget through BackendData and returns
  // at once when that is null.
  control->BackendData = made;
  UpdateControlWidget(control);
  return made;
}

void UpdateControlWidget(HWND control) {
  ControlWidget* made = WidgetOf(control);
  if (made == nullptr) return;
  Fl_Widget* widget = made->Widget();
  int ox = 0, oy = 0;
  if (control->Owner != nullptr) ClientOffset(control->Owner, ox, oy);
  if (widget->x() != ox + control->Rect.left || widget->y() != oy + control->Rect.top)
    widget->position(ox + control->Rect.left, oy + control->Rect.top);
  made->Update();
  Fl_Widget* parent = widget->parent();
  // A boxless widget does not clear what lies behind it, so redraw() alone would paint a new text
  // over the old one; damaging the parent there repaints the background first.
  if (made->Boxless() && parent != nullptr) parent->damage(FL_DAMAGE_ALL, widget->x(), widget->y(), widget->w(), widget->h());
  else widget->redraw();
}

void FocusControlWidget(HWND control) {
  ControlWidget* made = WidgetOf(control);
  if (made == nullptr) return;
  Fl_Widget* widget = made->Widget();
  // take_focus() would send FL_FOCUS again to a widget that already has the keyboard.
  if (Fl::focus() == widget) return;
  Fl_Window* window = widget->window();
  // Before the window is shown the request is dropped, not remembered, so it has to be made again
  // afterwards.
  if (window == nullptr || !window->shown()) return;
  widget->take_focus();
  window->redraw();
}
