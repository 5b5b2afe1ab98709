// SPDX-License-Identifier: MIT
// The dialog manager through a test backend that plays a list of user
// actions and records what it is told.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/platform.h"
#include "tests/platform/testtemplates.h"
#include "tests/common/scriptedbackend.h"

namespace {

std::vector<std::string> Log;  // what the procedures and the backend saw

class TestBackend : public ScriptedBackend {
 public:
  const char* Name() const override { return "test"; }
  void WindowShown(HWND w) override { Log.push_back("shown " + Describe(w)); }
  void WindowMoved(HWND w) override { Log.push_back("moved " + Describe(w)); }
  void WindowClosed(HWND w) override { Log.push_back("closed " + Describe(w)); }
  static std::string Describe(HWND w) {
    if (w->Kind == WindowKind::MessageBox) return "box " + w->Caption;
    if (w->Kind == WindowKind::Chooser) return "chooser";
    return w->Template->Name;
  }
};

TestBackend* Install() {
  auto backend = std::make_unique<TestBackend>();
  TestBackend* raw = backend.get();
  InstallBackend(std::move(backend));
  InstallResources(TestResources());
  Log.clear();
  return raw;
}

std::string Command(WPARAM id, LPARAM lParam) {
  return "command " + std::to_string(id) + " " + std::to_string(HIWORD(lParam));
}

// A procedure that logs commands and moves, and ends on WM_CLOSE.
bool LoggingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return true;
    case WM_COMMAND: Log.push_back(Command(wParam, lParam)); return true;
    case WM_MOVE: Log.push_back("WM_MOVE"); return true;
    case WM_CLOSE: Log.push_back("WM_CLOSE"); EndDialog(window, 7); return true;
    case WM_DESTROY: Log.push_back("WM_DESTROY"); return true;
  }
  return false;
}

// Runs the main template with LoggingProc; body runs as the first action.
HWND RunMain(TestBackend* backend, std::function<void(HWND)> body, int* result = nullptr) {
  static HWND main;
  static std::function<void(HWND)> work;
  work = body;
  backend->Actions.push_back([] { work(main); });
  int r = DialogBox("MAINDIALOG", nullptr, [](HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_INITDIALOG) main = w;
    return LoggingProc(w, m, wp, lp);
  });
  if (result) *result = r;
  return main;
}

std::string Text(HWND control) {
  char buffer[300];
  GetWindowText(control, buffer, sizeof buffer);
  return buffer;
}

TEST(DialogManager, ModalRunEndsAndDestroysWithTheEndDialogValue) {
  TestBackend* backend = Install();
  int result = 0;
  HWND seenFocus = nullptr, choiceList = nullptr;
  HWND main = RunMain(backend, [&](HWND w) {
    seenFocus = GetFocus();
    choiceList = GetDlgItem(w, ID_CHOICE_LIST);
    EXPECT_EQ(ActiveWindow(), w);
    EXPECT_EQ(MainWindowOf(), w);
    UserClose(w);
  }, &result);
  EXPECT_EQ(result, 7);
  EXPECT_EQ(seenFocus, choiceList);  // first tab stop after WM_INITDIALOG answered true
  EXPECT_FALSE(IsWindow(main));
  EXPECT_EQ(ActiveWindow(), nullptr);
  EXPECT_EQ(Log, (std::vector<std::string>{"shown MAINDIALOG", "WM_CLOSE", "WM_DESTROY", "closed MAINDIALOG"}));
  // A stale handle is safe to use.
  EXPECT_EQ(SendMessage(main, WM_CLOSE, 0, 0), 0);
  EXPECT_EQ(GetDlgItem(main, ID_INPUT_FIELD), nullptr);
  EXPECT_EQ(DialogBox("NOSUCHDIALOG", nullptr, LoggingProc), -1);
}

TEST(DialogManager, PlacesInPixelsFromDialogUnits) {
  TestBackend* backend = Install();
  RunMain(backend, [](HWND w) {
    RECT r;
    GetWindowRect(w, r);
    // 239 x 157 units at 6 x 13 pixels a character; border 1, caption and menu 18 each.
    EXPECT_EQ(r.right - r.left, 359 + 2);
    EXPECT_EQ(r.bottom - r.top, 255 + 2 + 36);
    EXPECT_EQ(r.left, 9);  // template place 6,18 on the screen
    EXPECT_EQ(r.top, 29);
    RECT field;
    GetWindowRect(GetDlgItem(w, ID_INPUT_FIELD), field);
    EXPECT_EQ(field.left, r.left + 1 + 15);
    EXPECT_EQ(field.right - field.left, 150);
    UserClose(w);
  });
}

TEST(DialogManager, EditTextMessagesAndChangeNotices) {
  TestBackend* backend = Install();
  RunMain(backend, [](HWND w) {
    HWND from = GetDlgItem(w, ID_INPUT_FIELD);
    Log.clear();
    // WM_SETTEXT sets the text as given and notifies before it returns.
    std::string long30(30, 'a');
    SetDlgItemText(w, ID_INPUT_FIELD, long30.c_str());
    EXPECT_EQ(Log, std::vector<std::string>{"command 202 768"});
    EXPECT_EQ(Text(from), long30);
    char small[5];
    EXPECT_EQ(GetDlgItemText(w, ID_INPUT_FIELD, small, sizeof small), 4);
    EXPECT_STREQ(small, "aaaa");
    UserClose(w);
  });
}

TEST(DialogManager, TypingUpperCasesStopsAtTheFieldWidthAndSkipsReadOnly) {
  TestBackend* backend = Install();
  RunMain(backend, [](HWND w) {
    HWND from = GetDlgItem(w, ID_INPUT_FIELD);
    Log.clear();
    EXPECT_TRUE(UserType(from, "1e3x"));
    EXPECT_EQ(Text(from), "1E3X");
    EXPECT_EQ(Log.size(), 4u);  // one EN_CHANGE a character
    // 150 pixels less 6 of frame and margins hold 24 characters of 6 pixels.
    EXPECT_TRUE(UserType(from, std::string(40, '9').c_str()));
    EXPECT_EQ(Text(from).size(), 24u);
    EXPECT_EQ(Log.size(), 24u);
    // The output field scrolls but is read-only; the note field too.
    EXPECT_FALSE(UserType(GetDlgItem(w, ID_OUTPUT_FIELD), "1"));
    EXPECT_FALSE(UserPaste(GetDlgItem(w, ID_NOTE_FIELD)));
    EXPECT_TRUE(UserType(GetDlgItem(w, ID_INPUT_LIST), "1"));  // a list takes letters: no item starts with 1
    EXPECT_EQ(Log.size(), 24u);
    UserClose(w);
  });
}

// Each row: an action on the input field, then its text and whether it
// raised EN_CHANGE.
TEST(DialogManager, UndoTakesBackTheLastChangeAndPutsItBack) {
  TestBackend* backend = Install();
  RunMain(backend, [](HWND w) {
    HWND from = GetDlgItem(w, ID_INPUT_FIELD);
    struct Row {
      const char* Action;
      std::function<void()> Do;
      const char* Text;
      bool Notified;
    };
    const Row rows[] = {
        {"type", [&] { UserType(from, "12.5"); }, "12.5", true},
        {"backspace", [&] { UserSetSelection(from, 3, 4), UserReplaceSelection(from, ""); }, "12.", true},
        {"undo", [&] { UserUndo(from); }, "12.5", true},
        {"undo again puts it back", [&] { UserUndo(from); }, "12.", true},
        {"and again", [&] { UserUndo(from); }, "12.5", true},
        {"typed over the whole", [&] { UserSetSelection(from, 0, -1), UserReplaceSelection(from, "3"); }, "3", true},
        {"undo", [&] { UserUndo(from); }, "12.5", true},
        {"typing at the end", [&] { UserSetSelection(from, 4, 4), UserReplaceSelection(from, "6"), UserReplaceSelection(from, "7"); },
         "12.567", true},
        {"undo takes the run back at once", [&] { UserUndo(from); }, "12.5", true},
        {"set by the program", [&] { SetDlgItemText(w, ID_INPUT_FIELD, "9"); }, "9", true},
        {"leaves nothing to undo", [&] { UserUndo(from); }, "9", false},
        {"paste", [&] { SetClipboardText("44"), UserPaste(from); }, "44", true},
        {"undo", [&] { UserUndo(from); }, "9", true},
    };
    for (const Row& row : rows) {
      Log.clear();
      row.Do();
      EXPECT_EQ(Text(from), row.Text) << row.Action;
      EXPECT_EQ(!Log.empty(), row.Notified) << row.Action;
    }
    EXPECT_FALSE(UserUndo(GetDlgItem(w, ID_OUTPUT_FIELD)));  // read-only
    UserClose(w);
  });
}

TEST(DialogManager, PasteWithAnEmptyClipboardChangesNothing) {
  TestBackend* backend = Install();
  RunMain(backend, [](HWND w) {
    HWND from = GetDlgItem(w, ID_INPUT_FIELD);
    SetDlgItemText(w, ID_INPUT_FIELD, "12.5");
    SetClipboardText("");
    Log.clear();
    EXPECT_TRUE(UserPaste(from));
    EXPECT_EQ(Text(from), "12.5");
    EXPECT_TRUE(Log.empty());
    UserClose(w);
  });
}

// A typed letter selects the next item that starts with it, going round,
// without regard to case; a letter no item starts with changes nothing.
TEST(DialogManager, ALetterInAListPicksTheNextItemStartingWithIt) {
  TestBackend* backend = Install();
  RunMain(backend, [](HWND w) {
    HWND list = GetDlgItem(w, ID_INPUT_LIST);
    for (const char* item : {"Metre", "mile", "Kilometre", "Inch", "Mil"})
      SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    const struct {
      const char* Typed;
      int Selection;
    } rows[] = {{"m", 0}, {"m", 1}, {"M", 4}, {"m", 0}, {"k", 2}, {"x", 2}, {"iM", 4}, {"I", 3}};
    for (const auto& row : rows) {
      EXPECT_TRUE(UserType(list, row.Typed));
      EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), row.Selection) << row.Typed;
    }
    UserClose(w);
  });
}

TEST(DialogManager, ClipboardThroughSelectCopyPasteClear) {
  TestBackend* backend = Install();
  RunMain(backend, [](HWND w) {
    HWND from = GetDlgItem(w, ID_INPUT_FIELD);
    SetDlgItemText(w, ID_OUTPUT_FIELD, "42 m");
    SendDlgItemMessage(w, ID_OUTPUT_FIELD, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    SendDlgItemMessage(w, ID_OUTPUT_FIELD, WM_COPY, 0, 0);
    char clip[32];
    GetClipboardText(clip, sizeof clip);
    EXPECT_STREQ(clip, "42 m");
    UserType(from, "123");
    Log.clear();
    // Paste replaces the whole text, upper-cased, up to a line break.
    SetClipboardText("5e2\r\nmore");
    EXPECT_TRUE(UserPaste(from));
    EXPECT_EQ(Text(from), "5E2");
    // By program: select all, then clear; clearing nothing raises nothing.
    SendMessage(from, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    SendMessage(from, WM_CLEAR, 0, 0);
    EXPECT_EQ(Text(from), "");
    SendMessage(from, WM_CLEAR, 0, 0);
    EXPECT_EQ(Log, (std::vector<std::string>{"command 202 768", "command 202 768"}));
    // A read-only field takes no paste.
    SendDlgItemMessage(w, ID_OUTPUT_FIELD, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    SendDlgItemMessage(w, ID_OUTPUT_FIELD, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(GetDlgItem(w, ID_OUTPUT_FIELD)), "42 m");
    UserClose(w);
  });
}

TEST(DialogManager, ReplacingTheSelectionAtTheCaret) {
  TestBackend* backend = Install();
  RunMain(backend, [](HWND w) {
    HWND from = GetDlgItem(w, ID_INPUT_FIELD);
    UserType(from, "1234");
    UserSetSelection(from, 1, 3);
    Log.clear();
    EXPECT_TRUE(UserReplaceSelection(from, "x\ty"));  // control characters are not typed
    EXPECT_EQ(Text(from), "1XY4");
    EXPECT_TRUE(UserReplaceSelection(from, ""));  // nothing selected, nothing deleted
    UserSetSelection(from, 0, 1);
    EXPECT_TRUE(UserReplaceSelection(from, ""));
    EXPECT_EQ(Text(from), "XY4");
    EXPECT_EQ(Log.size(), 2u);
    EXPECT_FALSE(UserReplaceSelection(GetDlgItem(w, ID_OUTPUT_FIELD), "1"));
    UserClose(w);
  });
}

TEST(DialogManager, ListsKeepOrderAndNotifyOnlyForTheUser) {
  TestBackend* backend = Install();
  RunMain(backend, [](HWND w) {
    for (const char* name : {"metre", "foot", "inch"}) {
      SendDlgItemMessage(w, ID_INPUT_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
      SendDlgItemMessage(w, ID_CHOICE_LIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    Log.clear();
    EXPECT_EQ(SendDlgItemMessage(w, ID_INPUT_LIST, LB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(SendDlgItemMessage(w, ID_CHOICE_LIST, CB_SETCURSEL, 2, 0), 2);
    EXPECT_TRUE(Log.empty());
    char text[32];
    EXPECT_EQ(SendDlgItemMessage(w, ID_INPUT_LIST, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text)), 4);
    EXPECT_STREQ(text, "foot");
    EXPECT_EQ(GetDlgItemText(w, ID_CHOICE_LIST, text, sizeof text), 4);  // the combo's selected item
    // Outside the list (and 0xFFFF, that is -1): no selection.
    EXPECT_EQ(SendDlgItemMessage(w, ID_INPUT_LIST, LB_SETCURSEL, 3, 0), LB_ERR);
    EXPECT_EQ(SendDlgItemMessage(w, ID_INPUT_LIST, LB_GETCURSEL, 0, 0), -1);
    SendDlgItemMessage(w, ID_CHOICE_LIST, CB_SETCURSEL, 0xFFFF, 0);
    EXPECT_EQ(SendDlgItemMessage(w, ID_CHOICE_LIST, CB_GETCURSEL, 0, 0), -1);
    EXPECT_TRUE(UserSelect(GetDlgItem(w, ID_OUTPUT_LIST), 0) == false);  // empty list
    EXPECT_FALSE(UserSelect(GetDlgItem(w, ID_INPUT_LIST), 3));
    EXPECT_TRUE(UserSelect(GetDlgItem(w, ID_INPUT_LIST), 2));
    EXPECT_TRUE(UserSelect(GetDlgItem(w, ID_CHOICE_LIST), 1));
    EXPECT_EQ(Log, (std::vector<std::string>{"command 203 1", "command 201 1"}));
    SendDlgItemMessage(w, ID_INPUT_LIST, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendDlgItemMessage(w, ID_INPUT_LIST, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendDlgItemMessage(w, ID_INPUT_LIST, LB_GETCURSEL, 0, 0), -1);
    UserClose(w);
  });
}

TEST(DialogManager, EnterAndEscapeAreCommandsOneAndTwo) {
  TestBackend* backend = Install();
  RunMain(backend, [](HWND w) {
    Log.clear();
    UserKey(w, UserKeyCode::Enter);
    UserKey(w, UserKeyCode::Escape);
    EXPECT_EQ(Log, (std::vector<std::string>{"command 1 0", "command 2 0"}));
    EXPECT_TRUE(IsWindow(w));  // the procedure decides; nothing closes by itself
    UserClose(w);
  });
}

// Docks itself under the main window on every WM_MOVE, as a tool window does.
HWND DockMain;
int DockMoves;
bool DockingProc(HWND window, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG || message == WM_MOVE) {
    ++DockMoves;
    RECT main, own;
    GetWindowRect(DockMain, main);
    GetWindowRect(window, own);
    MoveWindow(window, main.left, main.bottom, main.right - main.left, own.bottom - own.top, true);
    return true;
  }
  return false;
}

TEST(DialogManager, MoveNoticeOnlyOnRealMovesSoDockingEnds) {
  TestBackend* backend = Install();
  RunMain(backend, [](HWND w) {
    DockMain = w;
    DockMoves = 0;
    HWND info = CreateDialog("TOOLDIALOG", w, DockingProc);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(DockMoves, 2);  // WM_INITDIALOG, then the one WM_MOVE of its own move
    EXPECT_NE(ActiveWindow(), info);
    RECT main, own;
    GetWindowRect(w, main);
    GetWindowRect(info, own);
    EXPECT_EQ(own.top, main.bottom);
    EXPECT_EQ(own.right - own.left, main.right - main.left);
    Log.clear();
    EXPECT_TRUE(UserMove(w, 100, 50));
    EXPECT_TRUE(UserMove(w, 100, 50));  // same place: nothing happens
    MoveWindow(w, 100, 50, 300, 200, true);  // size only: no WM_MOVE
    EXPECT_EQ(Log, (std::vector<std::string>{"moved MAINDIALOG", "WM_MOVE", "moved MAINDIALOG"}));
    // The main window owns the tool window: destroying one takes the other.
    UserClose(w);
  });
  EXPECT_EQ(Log.back(), "closed MAINDIALOG");
  EXPECT_EQ(FindDialog("TOOLDIALOG"), nullptr);
}

bool ChoiceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    CheckRadioButton(window, ID_FORMAT_FIRST, ID_FORMAT_LAST, ID_FORMAT_THIRD);
    return true;
  }
  if (message == WM_COMMAND) {
    Log.push_back(Command(wParam, lParam));
    if (wParam == IDOK) EndDialog(window, 1);
    return true;
  }
  return false;
}

TEST(DialogManager, RadioButtonsAndDefaultButtons) {
  TestBackend* backend = Install();
  RunMain(backend, [backend](HWND w) {
    backend->Actions.push_back([] {
      HWND options = ActiveWindow();
      EXPECT_EQ(IsDlgButtonChecked(options, ID_FORMAT_THIRD), 1u);
      EXPECT_EQ(IsDlgButtonChecked(options, ID_FORMAT_FIRST), 0u);
      // A plain radio button leaves the marks to the dialog.
      UserClick(GetDlgItem(options, ID_FORMAT_LAST));
      EXPECT_EQ(IsDlgButtonChecked(options, ID_FORMAT_LAST), 0u);
      EXPECT_FALSE(UserClick(GetDlgItem(options, ID_COUNT_FIELD)));
      // The main window does not take input under a modal dialog, but the
      // window manager moves it, and its procedure hears of that.
      EXPECT_FALSE(UserMenuCommand(MainWindowOf(), CMD_ABOUT));
      EXPECT_TRUE(UserMove(MainWindowOf(), 1, 1));
      UserClick(GetDlgItem(options, ID_HELP_BUTTON));
      UserKey(options, UserKeyCode::Enter);  // the focused push button
      UserFocus(GetDlgItem(options, ID_COUNT_FIELD));
      UserKey(options, UserKeyCode::Enter);  // the default push button, OK
    });
    Log.clear();
    EXPECT_EQ(DialogBox("CHOICEDIALOG", w, ChoiceProc), 1);
    EXPECT_EQ(Log, (std::vector<std::string>{"shown CHOICEDIALOG", "command 123 0", "moved MAINDIALOG", "WM_MOVE",
                                             "command 101 0", "command 101 0", "command 1 0", "closed CHOICEDIALOG"}));
    UserClose(w);
  });
}

TEST(DialogManager, MenuCommandsAndCheckMarks) {
  TestBackend* backend = Install();
  RunMain(backend, [](HWND w) {
    HMENU menu = GetMenu(w);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(CheckMenuItem(menu, CMD_TOOL_WINDOW, MF_CHECKED), static_cast<int>(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(menu, CMD_TOOL_WINDOW, MF_UNCHECKED), static_cast<int>(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(menu, 4242, MF_CHECKED), -1);
    Log.clear();
    EXPECT_TRUE(UserMenuCommand(w, CMD_EXIT));
    EXPECT_FALSE(UserMenuCommand(w, 0));  // a separator or popup is no command
    EXPECT_EQ(Log, (std::vector<std::string>{"command 9999 0"}));
    UserClose(w);
  });
}

TEST(DialogManager, MessageBoxBeforeAnyWindowAndItsDefaultCaption) {
  TestBackend* backend = Install();
  backend->Actions.push_back([] {
    HWND box = ActiveWindow();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Caption, "Error");
    EXPECT_EQ(box->Text, "Runtime error 002 at 0000:0000.");
    EXPECT_EQ(box->Flags, 0x1010);
    UserKey(box, UserKeyCode::Enter);
  });
  EXPECT_EQ(MessageBox(nullptr, "Runtime error 002 at 0000:0000.", nullptr, MB_ICONHAND | MB_SYSTEMMODAL), IDOK);
  EXPECT_EQ(ActiveWindow(), nullptr);
}

// Ignores Cancel and Close, so only the end of input can end it.
bool StubbornProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) Log.push_back(Command(wParam, lParam));
  if (message == WM_CLOSE) Log.push_back("WM_CLOSE");
  return message != WM_INITDIALOG;
}

TEST(DialogManager, EndOfInputClosesEverythingStepByStep) {
  TestBackend* backend = Install();
  RunMain(backend, [](HWND w) {
    MessageBox(w, "first", "Box", 0);  // input has ended: answered with OK
    Log.clear();
    DialogBox("PLAINDIALOG", w, StubbornProc);  // Cancel, then Close, then ended
    EXPECT_EQ(Log, (std::vector<std::string>{"shown PLAINDIALOG", "command 2 0", "WM_CLOSE", "closed PLAINDIALOG"}));
    Log.clear();
  });  // the main window gets Close
  EXPECT_EQ(Log, (std::vector<std::string>{"WM_CLOSE", "WM_DESTROY", "closed MAINDIALOG"}));
  // A main window that ignores Close gets no Cancel: it is ended.
  Log.clear();
  EXPECT_EQ(DialogBox("MAINDIALOG", nullptr, StubbornProc), IDCANCEL);
  EXPECT_EQ(Log, (std::vector<std::string>{"shown MAINDIALOG", "WM_CLOSE", "closed MAINDIALOG"}));
}

TEST(DialogManager, ModelessEndDialogDestroysIt) {
  TestBackend* backend = Install();
  RunMain(backend, [](HWND w) {
    HWND info = CreateDialog("TOOLDIALOG", w, [](HWND d, UINT m, WPARAM, LPARAM) {
      if (m == WM_DESTROY || m == WM_CLOSE) EndDialog(d, 0);  // also inside its own destruction
      return m == WM_INITDIALOG || m == WM_DESTROY || m == WM_CLOSE;
    });
    EXPECT_TRUE(IsWindow(info));
    SendMessage(info, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(info));
    EXPECT_FALSE(DestroyWindow(info));
    UserClose(w);
  });
}

TEST(FileChooser, AnswersDefaultExtensionLimitAndCancel) {
  TestBackend* backend = Install();
  char path[120] = "";
  OPENFILENAME request{};
  request.lpstrFile = path;
  request.nMaxFile = sizeof path;
  request.lpstrTitle = "Save Table As ...";
  request.lpstrDefExt = "HTM";
  backend->Actions.push_back([] {
    HWND chooser = ActiveWindow();
    ASSERT_EQ(chooser->Kind, WindowKind::Chooser);
    EXPECT_EQ(chooser->Text, "Save Table As ...");
    EXPECT_FALSE(UserChoose(chooser, ("/tmp/" + std::string(111, 'x') + ".htm").c_str()));  // 120 characters
    EXPECT_FALSE(UserChoose(chooser, "/tmp/"));
    EXPECT_TRUE(UserChoose(chooser, "/tmp/table"));
  });
  EXPECT_TRUE(GetOpenFileName(request));
  EXPECT_STREQ(path, "/tmp/table.HTM");
  EXPECT_EQ(request.nFileOffset, 5);
  backend->Actions.push_back([] { EXPECT_TRUE(UserChoose(ActiveWindow(), ("/tmp/" + std::string(112, 'y') + ".h").c_str())); });
  EXPECT_TRUE(GetOpenFileName(request));
  EXPECT_EQ(std::string(path).size(), 119u);
  backend->Actions.push_back([] { UserChoose(ActiveWindow(), nullptr); });
  EXPECT_FALSE(GetOpenFileName(request));
  EXPECT_FALSE(GetOpenFileName(request));  // input ended: cancelled
}

}  // namespace

TEST(DialogManager, DeleteAtCaretTakesTheSelectionOrOneCharacter) {
  TestBackend* backend = Install();
  RunMain(backend, [](HWND w) {
    HWND from = GetDlgItem(w, ID_INPUT_FIELD);
    // A caret at each end, a selection, a two-byte character before the caret.
    struct Case {
      const char* text;
      int start, end;
      bool backwards, changes;
      const char* after;
    } cases[] = {
        {"123", 3, 3, true, true, "12"},      {"123", 0, 0, true, false, "123"},
        {"123", 0, 0, false, true, "23"},     {"123", 3, 3, false, false, "123"},
        {"1234", 1, 3, false, true, "14"},    {"1\xC3\xA9", 3, 3, true, true, "1"},
    };
    for (const Case& c : cases) {
      SetWindowText(from, c.text);
      UserSetSelection(from, c.start, c.end);
      EXPECT_EQ(UserDeleteAtCaret(from, c.backwards), c.changes) << c.text << " " << c.start;
      EXPECT_EQ(Text(from), c.after) << c.text << " " << c.start;
    }
    EXPECT_FALSE(UserDeleteAtCaret(GetDlgItem(w, ID_OUTPUT_FIELD), true));  // read-only
    UserClose(w);
  });
}

TEST(DialogManager, TabStopsGoRoundInTemplateOrder) {
  TestBackend* backend = Install();
  RunMain(backend, [](HWND w) {
    HWND choice = GetDlgItem(w, ID_CHOICE_LIST), note = GetDlgItem(w, ID_NOTE_FIELD);
    SetFocus(choice);
    EXPECT_EQ(NextTabStop(w, false), GetDlgItem(w, ID_INPUT_FIELD));
    EXPECT_EQ(NextTabStop(w, true), note);  // backwards from the first goes round to the last
    SetFocus(note);
    EXPECT_EQ(NextTabStop(w, false), choice);
    UserClose(w);
  });
}
