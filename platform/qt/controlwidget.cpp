// SPDX-License-Identifier: MIT
// Making the control widgets of a dialog, their labels and their focus.
#include "platform/qt/controlwidget.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/qt/look.h"

namespace qtwin {

namespace {

ControlWidget* NewWidget(HWND control, QWidget* client) {
  switch (control->Class) {
    case ControlKind::Static: return MakeStaticWidget(control, client);
    case ControlKind::Icon: return MakeIconWidget(control, client);
    case ControlKind::GroupBox: return MakeGroupBoxWidget(control, client);
    case ControlKind::Edit: return MakeEditWidget(control, client);
    case ControlKind::ListBox: return MakeListWidget(control, client);
    case ControlKind::ComboBox: return MakeComboWidget(control, client);
    case ControlKind::PushButton: return MakePushButtonWidget(control, client);
    case ControlKind::RadioButton:
    case ControlKind::CheckBox: return MakeMarkWidget(control, client);
  }
  return MakeStaticWidget(control, client);
}

bool IsLabel(HWND c) { return c->Class == ControlKind::Static && !c->Text.empty(); }
bool Named(HWND c) {
  return c->Class == ControlKind::Edit || c->Class == ControlKind::ListBox || c->Class == ControlKind::ComboBox;
}

// The label on the control's left on its row, and the one after it on its
// right ("Show" [field] "decimal places"), or else the nearest one above
// it that it lies under.
void LabelsOf(HWND dialog, HWND control, HWND& left, HWND& right) {
  const RECT& r = control->Rect;
  left = right = nullptr;
  HWND above = nullptr;
  int leftGap = INT_MAX, rightGap = INT_MAX, aboveGap = INT_MAX;
  for (HWND c : dialog->Controls) {
    if (!IsLabel(c)) continue;
    const RECT& l = c->Rect;
    bool sameRow = l.top < r.bottom && l.bottom > r.top;
    bool overlapsX = l.left < r.right && l.right > r.left;
    if (sameRow && l.right <= r.left + 2 && r.left - l.right < leftGap) {
      leftGap = r.left - l.right;
      left = c;
    } else if (sameRow && l.left >= r.right - 2 && l.left - r.right < rightGap) {
      rightGap = l.left - r.right;
      right = c;
    } else if (overlapsX && l.bottom <= r.top + 2 && r.top - l.bottom < aboveGap) {
      aboveGap = r.top - l.bottom;
      above = c;
    }
  }
  if (left == nullptr) {
    left = above;
    right = nullptr;
  }
}

// The control a label's mnemonic puts the focus on: the next one after it
// in template order that takes the focus.
HWND ControlAfterLabel(HWND dialog, HWND label) {
  const std::vector<HWND>& controls = dialog->Controls;
  auto at = std::find(controls.begin(), controls.end(), label);
  for (auto it = at == controls.end() ? at : at + 1; it != controls.end(); ++it)
    if (((*it)->Style & WS_TABSTOP) && (*it)->Class != ControlKind::Static) return *it;
  return nullptr;
}

}  // namespace

void NoteFocus(HWND control) {
  if (control->Owner != nullptr && control->Owner->Focus == control && GetFocus() == control) return;
  UserFocus(control);
}

QString LabelName(const std::string& text) {
  QString name = WithoutMnemonic(ToQt(text)).trimmed();
  if (name.endsWith(QLatin1Char(':'))) name.chop(1);
  return name;
}

void MakeControlWidgets(HWND dialog, QWidget* client) {
  for (HWND control : dialog->Controls) {
    ControlWidget* made = NewWidget(control, client);
    QWidget* widget = made->Widget();
    widget->setGeometry(control->Rect.left, control->Rect.top, control->Rect.right - control->Rect.left,
                        widget->height() > 0 && control->Class == ControlKind::ComboBox
                            ? widget->height()
                            : control->Rect.bottom - control->Rect.top);
    widget->setVisible((control->Style & WS_VISIBLE) != 0);
    widget->setEnabled(!(control->Style & WS_DISABLED));
    widget->setFocusPolicy((control->Style & WS_TABSTOP) && control->Class != ControlKind::Static ? Qt::StrongFocus
                                                                                                  : Qt::NoFocus);
    control->BackendData = made;
    made->Update();
  }
  for (HWND control : dialog->Controls) {
    if (!Named(control)) continue;
    HWND left = nullptr, right = nullptr;
    LabelsOf(dialog, control, left, right);
    QWidget* widget = WidgetOf(control)->Widget();
    if (left == nullptr) continue;
    QString name = LabelName(left->Text);
    if (right != nullptr) name += QLatin1Char(' ') + LabelName(right->Text);
    widget->setAccessibleName(name);
    // The label is the control's for screen readers.
    if (ControlWidget* label = WidgetOf(left))
      if (QLabel* shown = dynamic_cast<QLabel*>(label->Widget()); shown != nullptr && shown->buddy() == nullptr)
        shown->setBuddy(widget);
  }
  // A label with a mnemonic shows it; the dialog takes the key and puts
  // the focus on the control after the label.
  for (HWND control : dialog->Controls) {
    if (!IsLabel(control) || MnemonicOf(ToQt(control->Text)).isNull()) continue;
    if (QLabel* shown = dynamic_cast<QLabel*>(WidgetOf(control)->Widget())) {
      HWND after = ControlAfterLabel(dialog, control);
      if (shown->buddy() == nullptr && after != nullptr) shown->setBuddy(WidgetOf(after)->Widget());
      shown->setText(ToQt(control->Text));
    }
  }
}

void UpdateControlWidget(HWND control) {
  ControlWidget* made = WidgetOf(control);
  if (made == nullptr) return;
  QWidget* widget = made->Widget();
  int h = control->Class == ControlKind::ComboBox ? widget->height() : control->Rect.bottom - control->Rect.top;
  QRect place(control->Rect.left, control->Rect.top, control->Rect.right - control->Rect.left, h);
  if (widget->geometry() != place) widget->setGeometry(place);
  made->Update();
}

void FocusControlWidget(HWND control) {
  ControlWidget* made = WidgetOf(control);
  if (made == nullptr) return;
  QWidget* widget = made->Widget();
  if (widget->hasFocus()) return;
  // Not as by Tab: Qt would select an edit's text itself.
  widget->setFocus(Qt::OtherFocusReason);
}

}  // namespace qtwin
