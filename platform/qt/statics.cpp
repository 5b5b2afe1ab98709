// SPDX-License-Identifier: MIT
// Static text, icons and group boxes.
#include <QGroupBox>
#include <QLabel>

#include "platform/qt/controlwidget.h"
#include "platform/qt/look.h"

namespace qtwin {

namespace {

// Text that wraps at the control's width and is never clipped by it.
class StaticWidget : public ControlWidgetOf<QLabel> {
 public:
  StaticWidget(HWND control, QWidget* client) : ControlWidgetOf(control, client) {
    setFont(FontOf(control));
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
  }
  void Update() override {
    // With a control to put the focus on, the mnemonic is shown (and Qt
    // takes it); else the marks are dropped.
    QString text = buddy() != nullptr ? ToQt(Record->Text) : WithoutMnemonic(ToQt(Record->Text));
    if (this->text() != text) setText(text);
  }
};

class IconWidget : public ControlWidgetOf<QLabel> {
 public:
  IconWidget(HWND control, QWidget* client) : ControlWidgetOf(control, client) {
    if (const IconTemplate* icon = FindIconTemplate(control->Text.c_str())) setPixmap(IconPixmap(*icon));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAccessibleName(QStringLiteral("Icon"));
  }
};

class GroupBoxWidget : public ControlWidgetOf<QGroupBox> {
 public:
  GroupBoxWidget(HWND control, QWidget* client) : ControlWidgetOf(control, client) { setFont(FontOf(control)); }
  void Update() override {
    QString text = WithoutMnemonic(ToQt(Record->Text));
    if (title() != text) setTitle(text);
  }
};

}  // namespace

ControlWidget* MakeStaticWidget(HWND control, QWidget* client) { return new StaticWidget(control, client); }
ControlWidget* MakeIconWidget(HWND control, QWidget* client) { return new IconWidget(control, client); }
ControlWidget* MakeGroupBoxWidget(HWND control, QWidget* client) { return new GroupBoxWidget(control, client); }

}  // namespace qtwin
