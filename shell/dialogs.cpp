// SPDX-License-Identifier: MIT
#include "shell/dialogs.h"

// Gives dialog procedures a shared fallback that closes the dialog with result 1.
bool EndDialogOnClose(HWND dialog, UINT message) {
  if (message != WM_CLOSE && message != WM_DESTROY) return false;
  EndDialog(dialog, 1);
  return true;
}
