// SPDX-License-Identifier: MIT
// The headless backend: reads user actions from standard input, one a line,
// and prints what the windows do on standard output, one event a line.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/backend.h"
#include "platform/headless/script.h"

namespace {

void PrintLine(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

const char* NameOf(HWND dialog) { return dialog->Template != nullptr ? dialog->Template->Name : "?"; }

std::string WindowLine(HWND dialog) {
  const RECT& r = dialog->Rect;
  return std::string("window ") + NameOf(dialog) + " " + QuoteText(dialog->Text) + " " + std::to_string(r.left) + " " +
         std::to_string(r.top) + " " + std::to_string(r.right - r.left) + " " + std::to_string(r.bottom - r.top);
}

std::string MessageBoxLine(HWND box) {
  char flags[16];
  std::snprintf(flags, sizeof flags, "0x%04X", static_cast<unsigned>(box->Flags));
  return "messagebox " + QuoteText(box->Caption) + " " + QuoteText(box->Text) + " " + flags;
}

std::string ListLine(HWND control, const char* kind) {
  int sel = control->Selection;
  std::string text = sel >= 0 ? control->Items[sel] : std::string();
  return std::string(kind) + " " + std::to_string(sel) + " " + QuoteText(text) + " " +
         std::to_string(control->Items.size());
}

// One `show` line of a control; empty for controls without an id.
std::string ControlLine(HWND control) {
  if (control->Id == IDC_STATIC) return "";
  std::string head = std::to_string(control->Id) + " ";
  switch (control->Class) {
    case ControlKind::Edit: return head + "edit " + QuoteText(control->Text);
    case ControlKind::Static: return head + "static " + QuoteText(control->Text);
    case ControlKind::Icon: return head + "icon " + QuoteText(control->Text);
    case ControlKind::ListBox: return head + ListLine(control, "list");
    case ControlKind::ComboBox: return head + ListLine(control, "combo");
    case ControlKind::RadioButton: return head + "radio " + (control->Checked ? "1" : "0");
    case ControlKind::CheckBox: return head + "check " + (control->Checked ? "1" : "0");
    case ControlKind::GroupBox: return head + "group " + QuoteText(control->Text);
    case ControlKind::PushButton: return head + "button " + QuoteText(control->Text);
  }
  return "";
}

void ShowWindow(HWND window) {
  if (window->Kind == WindowKind::MessageBox) {
    PrintLine(MessageBoxLine(window));
    return;
  }
  if (window->Kind == WindowKind::Chooser) {
    PrintLine("chooser " + QuoteText(window->Text));
    return;
  }
  PrintLine(WindowLine(window));
  for (HWND control : window->Controls) {
    std::string line = ControlLine(control);
    if (!line.empty()) PrintLine(line);
  }
  if (window->Menu == nullptr) return;
  const MenuTemplate& menu = *window->Menu->Template;
  for (int i = 0; i < menu.ItemCount; ++i)
    if (window->Menu->Checked[i]) PrintLine("menu " + std::to_string(menu.Items[i].Id) + " checked");
}

HWND ControlOf(HWND window, int id) {
  if (window == nullptr || window->Kind != WindowKind::Dialog) return nullptr;
  return GetDlgItem(window, id);
}

// Carries out one command; false when it cannot be done as written.
bool Execute(const ScriptCommand& command) {
  HWND active = ActiveWindow();
  switch (command.Verb) {
    case ScriptVerb::Skip: return true;
    case ScriptVerb::Type: return UserType(ControlOf(active, command.Id), command.Text.c_str());
    case ScriptVerb::Paste: {
      HWND edit = ControlOf(active, command.Id);
      if (edit == nullptr || edit->Class != ControlKind::Edit || (edit->Style & ES_READONLY)) return false;
      SetClipboardText(command.Text.c_str());
      return UserPaste(edit);
    }
    case ScriptVerb::Clear: return UserClear(ControlOf(active, command.Id));
    case ScriptVerb::Select: return UserSelect(ControlOf(active, command.Id), command.Number);
    case ScriptVerb::Click:
      if (active != nullptr && active->Kind == WindowKind::MessageBox) return command.Id == IDOK && UserAnswer(active);
      return UserClick(ControlOf(active, command.Id));
    case ScriptVerb::Menu: {
      HWND main = MainWindowOf();
      return main != nullptr && main == active && UserMenuCommand(main, command.Id);
    }
    case ScriptVerb::Key:
      return active != nullptr && UserKey(active, command.Enter ? UserKeyCode::Enter : UserKeyCode::Escape);
    case ScriptVerb::Close: return active != nullptr && UserClose(active);
    case ScriptVerb::Move: {
      HWND main = MainWindowOf();
      return main != nullptr && main == active && UserMove(main, command.X, command.Y);
    }
    case ScriptVerb::Choose:
      if (active == nullptr || active->Kind != WindowKind::Chooser) return false;
      return UserChoose(active, command.Cancel ? nullptr : command.Text.c_str());
    case ScriptVerb::Show: {
      if (!command.Text.empty()) {
        HWND dialog = FindDialog(command.Text.c_str());
        if (dialog == nullptr) return false;
        ShowWindow(dialog);
        return true;
      }
      if (active == nullptr) return false;
      if (command.Id < 0) {
        ShowWindow(active);
        return true;
      }
      HWND control = ControlOf(active, command.Id);
      if (control == nullptr) return false;
      PrintLine(ControlLine(control));
      return true;
    }
    case ScriptVerb::Clipboard: PrintLine("clipboard " + QuoteText(CurrentBackend().ClipboardGet())); return true;
  }
  return false;
}

class HeadlessBackend : public Backend {
 public:
  const char* Name() const override { return "headless"; }

  bool Pump() override {
    if (Ended) return false;
    // What happened so far is out before the next line is read, so a driver
    // on a pipe sees each answer, and a crash keeps the lines before it.
    std::fflush(stdout);
    std::string line;
    bool tooLong = false;
    if (!ReadScriptLine(line, tooLong)) {
      Ended = true;
      return false;
    }
    if (tooLong) {
      PrintLine("refused " + line.substr(0, ShownOfLongLine) + "...");
      return true;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ScriptCommand command;
    if (!ParseScriptLine(line, command) || !Execute(command)) PrintLine("refused " + line);
    return true;
  }

  void WindowShown(HWND window) override {
    if (window->Kind == WindowKind::Dialog) PrintLine(WindowLine(window));
    else ShowWindow(window);
  }
  void WindowMoved(HWND window) override {
    if (window->Kind == WindowKind::Dialog) PrintLine(WindowLine(window));
  }
  void WindowClosed(HWND window) override {
    if (window->Kind == WindowKind::Dialog) PrintLine(std::string("closed ") + NameOf(window));
  }
  void CursorChanged(uint16_t id) override { PrintLine(id == IDC_WAIT ? "cursor wait" : "cursor arrow"); }
  void HelpRequested(const char* file, const char*, uint32_t topic) override {
    PrintLine(std::string("help ") + file + " " + std::to_string(topic));
  }
  // Looks the program up but starts nothing.
  bool StartProgram(const char*) override { return true; }
  void ProgramExecuted(const char* command, UINT result) override {
    PrintLine(std::string("exec ") + command + " " + std::to_string(result));
  }
  void Exiting(int status) override {
    PrintLine("exit " + std::to_string(status));
    std::fflush(stdout);
  }

 private:
  // Longest script line taken; a longer one is refused whole, never cut
  // into a command, and only the head of it is echoed.
  static constexpr size_t MaxScriptLine = 1 << 20;
  static constexpr size_t ShownOfLongLine = 64;

  // Waits until standard input has bytes or ends, or a close is requested
  // (false then, as at the end of input).
  bool WaitForInput() {
    pollfd waits[2] = {{0, POLLIN, 0}, {CloseRequestDescriptor(), POLLIN, 0}};
    while (!CloseRequested()) {
      int ready = poll(waits, waits[1].fd >= 0 ? 2 : 1, -1);
      if (ready < 0 && errno != EINTR) return true;  // let read report it
      if (ready > 0 && waits[0].revents != 0) return true;
    }
    return false;
  }

  // The next line of standard input without its LF, read through a buffer
  // of our own so that the wait above sees every byte not yet taken. False
  // at the end of input (a last line without LF still counts) and when a
  // close is requested. A line past MaxScriptLine is read to its end but
  // kept only to that length, with tooLong set.
  bool ReadScriptLine(std::string& line, bool& tooLong) {
    for (;;) {
      size_t newline = Input.find('\n', InputStart);
      size_t end = newline == std::string::npos ? Input.size() : newline;
      size_t room = MaxScriptLine + 1 - std::min(line.size(), MaxScriptLine + 1);
      line.append(Input, InputStart, std::min(end - InputStart, room));
      tooLong = tooLong || line.size() > MaxScriptLine;
      if (newline != std::string::npos) {
        InputStart = newline + 1;
        if (tooLong) line.resize(MaxScriptLine);
        return true;
      }
      Input.clear();
      InputStart = 0;
      if (!WaitForInput()) return false;
      char buffer[65536];
      ssize_t n = read(0, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (tooLong) line.resize(MaxScriptLine);
        return !line.empty();
      }
      Input.assign(buffer, static_cast<size_t>(n));
    }
  }

  bool Ended = false;
  std::string Input;  // read from standard input, not yet taken from InputStart on
  size_t InputStart = 0;
};

}  // namespace

std::unique_ptr<Backend> CreateHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }
