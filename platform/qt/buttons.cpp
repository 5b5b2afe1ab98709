// SPDX-License-Identifier: MIT
// Push buttons, check boxes and radio buttons.
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/controlwidget.h"
#include "platform/qt/look.h"

namespace qtwin {

namespace {

bool IsPushButton(HWND c) { return c != nullptr && IsWindow(c) && c->Class == ControlKind::PushButton; }

// The button that Enter presses: the focused push button, else the
// template's default button.
bool IsDefaultButton(HWND button) {
  HWND focus = button->Owner != nullptr ? button->Owner->Focus : nullptr;
  if (IsPushButton(focus)) return focus == button;
  return (button->Style & 0xF) == BS_DEFPUSHBUTTON;
}

// The mnemonic is shown but not left to Qt, whose click comes a moment
// later: the dialog takes it at once, in the order the keys came.
void SetButtonText(QAbstractButton* button, HWND control) {
  QString text = ToQt(control->Text);
  if (button->text() == text) return;
  button->setText(text);
  button->setShortcut(QKeySequence());
}

// Enter and Escape belong to the dialog: Enter presses the default button
// through the shared layer, never the button's own way.
bool IsDialogKey(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return true;
    default: return false;
  }
}

class PushButtonWidget : public ControlWidgetOf<QPushButton> {
 public:
  PushButtonWidget(HWND control, QWidget* client) : ControlWidgetOf(control, client) {
    setFont(FontOf(control));
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { UserClick(Record); });
  }
  void Update() override {
    SetButtonText(this, Record);
    bool isDefault = IsDefaultButton(Record);
    if (this->isDefault() != isDefault) setDefault(isDefault);
  }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QPushButton::focusInEvent(event);
    NoteFocus(Record);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (IsDialogKey(event)) event->ignore();
    else QPushButton::keyPressEvent(event);
  }
};

// Radio buttons and check boxes show the record's mark; a click (mouse,
// Space, the mnemonic) goes to the shared layer and never marks the button
// by itself: the dialog's procedure sets the marks.
template <class Base>
class MarkWidget : public ControlWidgetOf<Base> {
 public:
  MarkWidget(HWND control, QWidget* client) : ControlWidgetOf<Base>(control, client) {
    this->setFont(FontOf(control));
    this->setCheckable(true);
    // A radio button is exclusive to Qt (so screen readers hear a radio
    // button), yet only the record's marks count.
    this->setAutoExclusive(control->Class == ControlKind::RadioButton);
    QObject::connect(this, &QAbstractButton::clicked, this, [this] { UserClick(this->Record); });
  }
  void Update() override {
    SetButtonText(this, this->Record);
    if (this->isChecked() == this->Record->Checked) return;
    // The one marked button of an exclusive group can be unmarked only
    // outside the group.
    bool exclusive = this->autoExclusive();
    this->setAutoExclusive(false);
    this->setChecked(this->Record->Checked);
    this->setAutoExclusive(exclusive);
  }

 protected:
  void nextCheckState() override {}
  void focusInEvent(QFocusEvent* event) override {
    Base::focusInEvent(event);
    NoteFocus(this->Record);
  }
  void keyPressEvent(QKeyEvent* event) override {
    int key = event->key();
    if (IsDialogKey(event) || (key != Qt::Key_Space && key != Qt::Key_Select)) event->ignore();
    else Base::keyPressEvent(event);
  }
};

}  // namespace

ControlWidget* MakePushButtonWidget(HWND control, QWidget* client) { return new PushButtonWidget(control, client); }

ControlWidget* MakeMarkWidget(HWND control, QWidget* client) {
  if (control->Class == ControlKind::CheckBox) return new MarkWidget<QCheckBox>(control, client);
  return new MarkWidget<QRadioButton>(control, client);
}

}  // namespace qtwin
