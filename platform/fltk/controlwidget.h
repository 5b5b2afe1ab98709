// SPDX-License-Identifier: MIT
#pragma once
// The base of every control's widget. A widget draws its control record's
// state and hands what the user does to the shared layer; it never changes
// the record's text, list or marks itself. The record's BackendData points
// at its ControlWidget.
#include <FL/Fl_Widget.H>

#include <utility>

#include "platform/backend.h"

class ControlWidget {
 public:
  explicit ControlWidget(HWND control) : Record(control) {}
  virtual ~ControlWidget() = default;
  ControlWidget(const ControlWidget&) = delete;
  ControlWidget& operator=(const ControlWidget&) = delete;

  virtual Fl_Widget* Widget() = 0;
  // Brings the widget's own state (text, items, selection, mark) up to the
  // record's; drawing follows.
  virtual void Update() {}
  // Statics draw no box of their own: the window repaints behind them.
  virtual bool Boxless() const { return false; }

  HWND Record;
};

// A control widget made of the FLTK widget Base, which gets args.
template <class Base>
class ControlWidgetOf : public Base, public ControlWidget {
 public:
  template <class... Args>
  ControlWidgetOf(HWND control, Args&&... args) : Base(std::forward<Args>(args)...), ControlWidget(control) {}
  Fl_Widget* Widget() override { return this; }
};

// The widget of control, nullptr when it has none (not shown, or closed).
inline ControlWidget* WidgetOf(HWND control) { return static_cast<ControlWidget*>(control->BackendData); }

// The control's size in pixels.
inline int ControlW(HWND c) { return c->Rect.right - c->Rect.left; }
inline int ControlH(HWND c) { return c->Rect.bottom - c->Rect.top; }

// Tells the shared layer that the user put the focus on the control.
void NoteFocus(HWND control);
