// SPDX-License-Identifier: MIT
#pragma once
// The look every window of the Qt backend shares: the style (the desktop's,
// or the classic grey 3-D one), the dialog fonts and their dialog units,
// text as Qt shows it. Only platform/qt/ includes Qt.
#include <QFont>
#include <QPixmap>
#include <QString>

#include <string>

#include "platform/backend.h"

class QApplication;

namespace qtwin {

// VARDOMEX_STYLE=classic: Qt's "Windows" style with the grey 3-D palette and
// the templates' own sizes; otherwise the desktop's style, palette and font.
bool ClassicLook();
void ApplyLook(QApplication& app);

// The font of a dialog of points points: in the classic look a sans-serif
// of that size; else the desktop's font, as much larger or smaller than the
// desktop's size as the template's size is than 8 points.
QFont DialogFont(int points);
// The font of the dialog a window belongs to (a control takes its dialog's).
QFont FontOf(HWND window);

// The dialog-unit base of a font of points points: the average character
// width (as the original dialog manager rounds it) and the line height.
// Outside the classic look, each is grown one pixel at a time until every
// control of the installed templates of that size holds what the style
// draws for it (text, frame, mark), so nothing is clipped.
void DialogUnitBase(int points, int& charWidth, int& charHeight);

// The height of a dialog's menu bar.
int MenuBarHeight();

// Text as Qt shows it: UTF-8; bytes that are not UTF-8 are taken as Latin-1.
QString ToQt(const std::string& text);
std::string FromQt(const QString& text);
// Offsets between the bytes of text and the characters of ToQt(text).
int QtIndexOf(const std::string& text, int byte);
int ByteIndexOf(const std::string& text, int qtIndex);
// A text with its mnemonic marks: "&&" shows '&', "&x" underlines x.
// Without them.
QString WithoutMnemonic(const QString& text);
// The mnemonic letter of a text, lower case; 0 when none.
QChar MnemonicOf(const QString& text);

QPixmap IconPixmap(const IconTemplate& icon);

}  // namespace qtwin
