// SPDX-License-Identifier: MIT
#pragma once
// The base of every control's widget. A widget shows its control record's
// state and hands what the user does to the shared layer; it never changes
// the record itself. The record's BackendData points at its ControlWidget.
#include <QWidget>

#include "platform/backend.h"

namespace qtwin {

class ControlWidget {
 public:
  explicit ControlWidget(HWND control) : Record(control) {}
  virtual ~ControlWidget() = default;
  ControlWidget(const ControlWidget&) = delete;
  ControlWidget& operator=(const ControlWidget&) = delete;

  virtual QWidget* Widget() = 0;
  // Brings the widget's own state (text, items, selection, mark) up to the
  // record's.
  virtual void Update() {}

  HWND Record;
};

// A control widget made of the Qt widget Base.
template <class Base>
class ControlWidgetOf : public Base, public ControlWidget {
 public:
  ControlWidgetOf(HWND control, QWidget* parent) : Base(parent), ControlWidget(control) {}
  QWidget* Widget() override { return this; }
};

// The widget of control, nullptr when it has none (closed).
inline ControlWidget* WidgetOf(HWND control) { return static_cast<ControlWidget*>(control->BackendData); }

// Tells the shared layer that the user put the focus on the control.
void NoteFocus(HWND control);
// The control's text as shown, and its accessible name: a label's text
// without its mnemonic and closing colon.
QString LabelName(const std::string& text);

// One widget per control record, of the control's family, a child of
// client at the control's place.
ControlWidget* MakeStaticWidget(HWND control, QWidget* client);
ControlWidget* MakeIconWidget(HWND control, QWidget* client);
ControlWidget* MakeGroupBoxWidget(HWND control, QWidget* client);
ControlWidget* MakeEditWidget(HWND control, QWidget* client);
ControlWidget* MakeListWidget(HWND control, QWidget* client);
ControlWidget* MakeComboWidget(HWND control, QWidget* client);
ControlWidget* MakePushButtonWidget(HWND control, QWidget* client);
ControlWidget* MakeMarkWidget(HWND control, QWidget* client);  // radio buttons and check boxes

// Makes the widget of every control of dialog in client, names the edits and
// lists after their labels and ties each label's mnemonic to its control.
void MakeControlWidgets(HWND dialog, QWidget* client);
void UpdateControlWidget(HWND control);
// Moves the keyboard focus to the control's widget.
void FocusControlWidget(HWND control);

}  // namespace qtwin
