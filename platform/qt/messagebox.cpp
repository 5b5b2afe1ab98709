// SPDX-License-Identifier: MIT
// Message boxes: the record's caption, symbol, text and OK button.
#include "platform/qt/messagebox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "platform/qt/look.h"

namespace qtwin {

namespace {

QMessageBox::Icon IconOf(UINT flags) {
  switch (flags & 0xF0) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// A box is wide enough for its caption in the title bar: the caption in a
// bold font of the title bar's size (10 points) and room for the title bar's
// buttons. QMessageBox sizes itself; a spacer across its grid widens it.
void MakeRoomForCaption(QMessageBox* box, const QString& caption) {
  QFont bold = QApplication::font();
  bold.setPointSize(10);
  bold.setBold(true);
  int room = QFontMetrics(bold).horizontalAdvance(caption) + 100;
  if (QGridLayout* grid = qobject_cast<QGridLayout*>(box->layout()))
    grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

}  // namespace

QWidget* MakeMessageBoxWindow(HWND box) {
  QWidget* owner = box->Owner != nullptr ? static_cast<QWidget*>(box->Owner->BackendData) : nullptr;
  QMessageBox* window = new QMessageBox(IconOf(box->Flags), ToQt(box->Caption), ToQt(box->Text), QMessageBox::Ok, owner);
  window->setTextFormat(Qt::PlainText);
  MakeRoomForCaption(window, ToQt(box->Caption));
  if (box->Flags & MB_SYSTEMMODAL) window->setWindowFlag(Qt::WindowStaysOnTopHint);
  // OK, Enter, Escape and the close box all answer it.
  QObject::connect(window, &QMessageBox::finished, window, [box] { UserAnswer(box); });
  return window;
}

}  // namespace qtwin
