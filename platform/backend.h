// SPDX-License-Identifier: MIT
#pragma once
// The seam between the shared dialog manager and a backend.
//
// The shared layer (platform/*.cpp) owns every window, control and their
// state, and all behaviour: which notifications a change raises, Enter and
// Escape as commands 1 and 2, the focus after WM_INITDIALOG, what an
// upper-case, read-only or width-limited edit accepts, WM_MOVE only on real
// moves, the default dialog handling, message boxes, the file chooser's
// rules. A backend does two things only:
//   1. shows the state: it is told through the notices of class Backend
//      when a window is created, shown, moved or closed and when a control
//      or menu changed, and reads what it draws from the WindowRecord
//      fields below (read only);
//   2. turns what the user does into calls of the User... functions below,
//      from inside Pump(). Each returns false when the action cannot be done
//      (a read-only field, a window that does not take input now, a position
//      outside the list); nothing has changed then.
//
// Writing a backend: derive from Backend, override Name() and Pump() and the
// notices you need, and provide a factory that returns it as a
// std::unique_ptr<Backend>. Pump() is called by every modal loop (main
// window, dialogs, message boxes, chooser) whenever the loop waits: block
// until at least one user action is delivered (or a timer fires) and return
// true; return false only when no input will ever come again (end of script,
// display gone) - the shared layer then closes the active window step by
// step so the program ends as after a normal close.
// The program chooses its backend and installs it with InstallBackend before
// it makes its first window; the headless backend is built in here, a window
// backend lives in a library of its own (platform/fltk/).
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/templates.h"

enum class WindowKind : uint8_t { Dialog, Control, MessageBox, Chooser };

enum class ControlKind : uint8_t { Static, Icon, Edit, ListBox, ComboBox, PushButton, RadioButton, CheckBox, GroupBox };

struct MenuRecord {
  const MenuTemplate* Template;
  std::vector<bool> Checked;  // by item position in Template->Items
};

struct CursorRecord {
  uint16_t Id;  // IDC_ARROW or IDC_WAIT
};

struct IconRecord {
  const IconTemplate* Template;
};

// One window: a dialog, one of its controls, a message box or the chooser.
// Backends read these fields; only the shared layer writes them.
struct WindowRecord {
  WindowKind Kind = WindowKind::Dialog;
  bool Alive = true;
  bool Shown = false;  // initialisation done and shown to the user
  bool Modal = false;
  bool Ended = false;  // EndDialog called (modal: the loop returns)
  bool Destroying = false;
  int Result = 0;

  const DialogTemplate* Template = nullptr;    // dialogs
  const ControlTemplate* Control = nullptr;    // controls
  ControlKind Class = ControlKind::Static;     // controls
  int16_t Id = 0;                              // controls
  uint32_t Style = 0;
  HWND Owner = nullptr;  // dialogs: owner window; controls: their dialog
  DLGPROC Proc = nullptr;

  // Caption (dialogs), text (controls), message text (message boxes),
  // title (chooser).
  std::string Text;
  std::string Caption;  // message boxes: the caption shown
  UINT Flags = 0;       // message boxes: MB_ flags

  // Lists and combo boxes.
  std::vector<std::string> Items;
  int Selection = -1;
  // Buttons.
  bool Checked = false;
  // Edits: selection [SelStart, SelEnd), the caret at SelEnd; most
  // characters the user may enter.
  int SelStart = 0, SelEnd = 0;
  int TextLimit = 30000;
  // Edits: the text and selection before the last change, for EM_UNDO;
  // Typing while that change is typing at the caret, which the next typed
  // character joins.
  bool CanUndo = false, Typing = false;
  std::string UndoText;
  int UndoSelStart = 0, UndoSelEnd = 0;

  // Dialogs, message boxes, chooser: outer rectangle in screen pixels.
  // Controls: rectangle in pixels inside the dialog's client area.
  RECT Rect{0, 0, 0, 0};
  // Frame widths around the client area (dialogs).
  int16_t FrameLeft = 0, FrameTop = 0, FrameRight = 0, FrameBottom = 0;
  // Font of a dialog: average character width and height in pixels.
  int16_t CharWidth = 0, CharHeight = 0;

  std::vector<HWND> Controls;  // dialogs, in template order
  HWND Focus = nullptr;        // dialogs: the control that has or last had the focus
  std::unique_ptr<MenuRecord> Menu;
  OPENFILENAME* Request = nullptr;  // chooser
  int InputEndStage = 0;            // steps taken to close it after input ended

  void* BackendData = nullptr;  // free for the backend (its widget)
};

// Frame around a dialog's client area, in pixels.
struct FrameSizes {
  int16_t Left, Top, Right, Bottom;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* Name() const = 0;
  // Delivers user actions; false when input has ended for good (see above).
  virtual bool Pump() = 0;

  // Notices. A window is created (its controls exist, WM_INITDIALOG not yet
  // sent), shown (initialisation done), moved or resized after it was shown,
  // and closed (destroyed; the record stays readable). Message boxes and the
  // chooser are created and shown at once.
  virtual void WindowCreated(HWND) {}
  virtual void WindowShown(HWND) {}
  virtual void WindowMoved(HWND) {}
  virtual void WindowClosed(HWND) {}
  virtual void ControlChanged(HWND) {}
  virtual void MenuChanged(HWND) {}
  virtual void FocusChanged(HWND) {}
  virtual void CursorChanged(uint16_t) {}
  // A help request for topic of file; path is the file found beside the
  // program, nullptr when it is missing (the shared layer then shows the
  // engine's message box).
  virtual void HelpRequested(const char* /*file*/, const char* /*path*/, uint32_t /*topic*/) {}
  // Starts the program at path, detached; the default double-forks and
  // execs it without a shell, with none of our descriptors beyond the
  // standard three (those on /dev/null). False when it cannot be started,
  // the exec failing included (a missing interpreter, no permission to
  // execute, not a program): a close-on-exec pipe tells that at once,
  // without waiting for the program itself.
  virtual bool StartProgram(const char* path);
  // WinExec's outcome, after the start.
  virtual void ProgramExecuted(const char* /*command*/, UINT /*result*/) {}
  // The process is about to end with status.
  virtual void Exiting(int) {}

  // Metrics. The defaults are the fixed metrics of the headless backend:
  // a font of P points has characters (3P + 2) / 4 pixels wide (every
  // character the same) and (13P + 4) / 8 pixels high; frames are 4 pixels
  // for a modal frame, 1 for a border, 0 otherwise, plus 18 for a caption
  // bar and 18 for a menu bar.
  virtual void FontMetrics(const char* fontName, int points, int& charWidth, int& charHeight);
  virtual int TextWidth(HWND dialog, const char* text, int length);
  virtual FrameSizes Frame(const DialogTemplate& dialog);

  // The clipboard: by default the shared layer keeps it in memory. A
  // backend with a system clipboard overrides both.
  virtual void ClipboardSet(const std::string& text);
  virtual std::string ClipboardGet();

 protected:
  std::string Clipboard;
};

// The backend in use: the one installed last. Before the program installs
// one, a backend without input: modal windows close at once.
Backend& CurrentBackend();
// Makes backend the one in use; the platform owns it from then on.
// Installing one starts watching for close signals (below).
void InstallBackend(std::unique_ptr<Backend> backend);

// ---- Close requests from outside ----
// SIGTERM, SIGHUP and SIGINT, and a backend that has lost its display, ask
// the program to close: from then on every modal loop closes its windows as
// at the end of input (message boxes answered, the chooser cancelled,
// dialogs cancelled and closed, the main window closed), so the program
// ends as after a normal close, its settings written. A request while the
// close is under way changes nothing. RequestClose is async-signal-safe.
void RequestClose();
bool CloseRequested();
// Readable once a close has been requested: a backend that waits on
// descriptors waits on this one too, so that a request wakes it at once.
// Asking for it starts the watching too.
int CloseRequestDescriptor();
// The backend can act no longer (its display is gone): from now on the
// platform works as with no backend installed (fixed metrics, clipboard in
// memory, no windows shown) and a close is requested. The withdrawn backend
// stays alive until the process ends, as it may be on the stack.
void WithdrawBackend();
// A toolkit that ends the process itself when its display goes (Qt calls
// exit(1)) leaves no way back to the modal loops. Its backend calls
// CloseAtForcedEnd from an exit handler instead: the backend is withdrawn,
// the open windows are closed as at the end of input (message boxes
// answered, dialogs cancelled, the main window closed) and, when the main
// window was open, the program's handler runs (it saves the settings) and
// the process ends at once with the status the handler returns. Without a
// main window (a fatal report) nothing is saved and the toolkit's status
// stays.
void SetForcedEndHandler(int (*handler)());
void CloseAtForcedEnd();
// The scripted backend: user actions from standard input, events to
// standard output.
std::unique_ptr<Backend> CreateHeadlessBackend();

// ---- What the backend may ask ----
// The topmost open modal window (message box, chooser or dialog), nullptr
// when none. A modeless window is never the active one.
HWND ActiveWindow();
// The first modal dialog without owner that is still open: the main window.
HWND MainWindowOf();
// The open dialog made from the template name, nullptr when none.
HWND FindDialog(const char* templateName);
// True when the user can reach the window now: it (or its dialog) is the
// active window or a modeless dialog owned by it, or nothing modal is open.
bool AcceptsInput(HWND window);
// The icon of a registered class, nullptr when none.
const IconTemplate* ClassIcon(const char* className);

// ---- User actions (false: refused, nothing changed) ----
// Types the characters one by one at the end of the edit's text, each
// raising EN_CHANGE. Letters become capitals in an upper-case edit; a
// character that would not fit a field without automatic horizontal
// scrolling, or pass the text limit, is dropped. Refused for read-only edits.
// In a list or combo box each character selects the next item starting
// with it (without regard to case), as a typed letter does there.
bool UserType(HWND edit, const char* text);
// The position of the next item after from (-1: none selected) that starts
// with c, without regard to case, going round; from when none does.
int NextItemStartingWith(HWND list, int from, char c);
// Selects the whole text and replaces it with the clipboard's text.
bool UserPaste(HWND edit);
// Replaces the selection (or inserts at the caret) with text, as typing or
// deleting at the caret does: filtered and limited as UserType, one EN_CHANGE
// when the text changed; an empty text deletes the selection. Refused for
// read-only edits.
bool UserReplaceSelection(HWND edit, const char* text);
// Deletes the whole text, as selecting all and pressing Delete.
bool UserClear(HWND edit);
// Backspace (backwards) and Delete: deletes the selection, or else the
// character before or after the caret; false when there is none.
bool UserDeleteAtCaret(HWND edit, bool backwards);
// Takes back the edit's last change (EM_UNDO), as Ctrl+Z does.
bool UserUndo(HWND edit);
// Sets the selection, as dragging over the text would.
bool UserSetSelection(HWND edit, int start, int end);
// Selects position in a list or combo box and raises its selection-change
// notification (a list box notifies only with LBS_NOTIFY).
bool UserSelect(HWND list, int position);
bool UserClick(HWND button);
bool UserMenuCommand(HWND window, int id);
enum class UserKeyCode : uint8_t { Enter, Escape };
bool UserKey(HWND window, UserKeyCode key);
// A key of the window's template (KeyTemplate) pressed in the dialog or
// one of its controls: its command goes to the dialog. False when the
// template has no such key or the window takes no input now.
bool UserKeyCommand(HWND window, uint16_t key, bool ctrl);
// The system menu's Close: WM_CLOSE to a dialog, OK to a message box,
// cancel to the chooser.
bool UserClose(HWND window);
// Moves a top-level window so its outer upper-left corner is at (x, y),
// also while a modal window waits above it: the window manager moves any
// window, and the procedure hears of it (WM_MOVE).
bool UserMove(HWND window, int x, int y);
bool UserFocus(HWND control);
// Answers the message box with OK.
bool UserAnswer(HWND messageBox);
// Answers the chooser with a path, or nullptr to cancel. A relative path is
// taken from the working folder; a name without extension gets the default
// extension; a path that does not fit the request's buffer is refused.
bool UserChoose(HWND chooser, const char* path);

// ---- Helpers the backends share ----
// The control Tab (or Shift+Tab, backwards) moves the focus to: the next
// enabled control with a tab stop after the focused one in template order,
// going round, a group of radio buttons being one stop (its marked button,
// else its first); nullptr when there is none.
HWND NextTabStop(HWND dialog, bool backwards);
// The radio buttons of the group control belongs to (a WS_GROUP button and
// the radio buttons after it up to the next group); empty for other
// controls.
std::vector<HWND> RadioButtonGroup(HWND control);
// The enabled button the arrow keys go to from button in its group, going
// round; nullptr when there is none.
HWND NextInRadioGroup(HWND button, bool backwards);
// The client area's upper-left corner on the screen.
void ClientOrigin(HWND dialog, int& x, int& y);
// Converts dialog units of a dialog's font to pixels.
int DialogUnitsToPixelsX(HWND dialog, int units);
int DialogUnitsToPixelsY(HWND dialog, int units);
