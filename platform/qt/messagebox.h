// SPDX-License-Identifier: MIT
#pragma once
// Message boxes and the file chooser: Qt's own dialogs, shown without a
// loop of their own; the shared layer's modal loop waits for their answer.
#include <QWidget>

#include "platform/backend.h"

namespace qtwin {

// The message box of the record: caption, the symbol of its MB_ flags, the
// text and OK; modal over its owner, or over the whole program without one.
QWidget* MakeMessageBoxWindow(HWND box);
// The chooser of the record: QFileDialog (the desktop's own where Qt has
// one) with the request's title, file types, default extension and
// overwrite prompt; the name it returns goes through the chooser's rules.
QWidget* MakeChooserWindow(HWND chooser);

}  // namespace qtwin
