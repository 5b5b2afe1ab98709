// SPDX-License-Identifier: MIT
// The file chooser: a save dialog in the manner of the original platform's
// common dialog. File name field, the files of the current folder that match
// the chosen type (without regard to case, so "*.HTM" finds page.htm), the
// folders, the list of types, OK and Cancel. The answer goes to the shared
// layer, which adds the default extension and keeps the path limit; an
// existing file is replaced only after the user agreed.
#include "platform/fltk/chooser.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/fl_draw.H>
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fltk/defaultbutton.h"
#include "platform/fltk/dialogs.h"
#include "platform/fltk/handlers.h"
#include "platform/fltk/lists.h"
#include "platform/fltk/look.h"
#include "platform/fltk/messagebox.h"

namespace {

bool Matches(const FileType& type, const char* name) {
  for (const std::string& pattern : type.Patterns)
    if (ChooserPatternMatches(pattern, name)) return true;
  return false;
}

bool IsFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

bool LessIgnoringCase(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; }

std::string CurrentFolder() {
  char folder[4096];
  return getcwd(folder, sizeof folder) != nullptr ? folder : "/";
}

// A double click, not a key moving the selection after an earlier one.
bool DoubleClicked() { return (Fl::event() == FL_PUSH || Fl::event() == FL_RELEASE) && Fl::event_clicks() > 0; }

// A list of the chooser. The arrows, Home, End and the page keys move the
// selection (the first Down takes the first line); Enter on a selected line
// acts on it, as a double click does; without a selection Enter goes to the
// OK button.
class ChooserList : public Fl_Hold_Browser {
 public:
  ChooserList(int x, int y, int w, int h, void (*act)(void*), void* data)
      : Fl_Hold_Browser(x, y, w, h), Act(act), Data(data) {}
  int handle(int event) override {
    if (event != FL_KEYBOARD || (Fl::event_state() & (FL_CTRL | FL_ALT | FL_META)))
      return Fl_Hold_Browser::handle(event);
    int key = Fl::event_key();
    if (key == FL_Enter || key == FL_KP_Enter) {
      if (value() <= 0) return 0;
      Act(Data);
      return 1;
    }
    int line = value();
    int page = std::max(1, h() / std::max(1, static_cast<int>(textsize()) + 4) - 1);
    int target = ListLineForKey(key, line, size(), page);
    if (target == 0) return Fl_Hold_Browser::handle(event);
    if (target != line) {
      value(target);
      if (!displayed(target)) middleline(target);
      do_callback();
    }
    return 1;
  }

  // FLTK marks the focus on the selected line only; without one the frame
  // goes around the list's inside.
  void draw() override {
    Fl_Hold_Browser::draw();
    if (Fl::focus() == this && value() <= 0) {
      int bar = scrollbar.visible() ? scrollbar_width() : 0;
      int inset = Look().FocusMargin;
      DrawFocusFrame(x() + inset, y() + inset, w() - bar - 2 * inset, h() - 2 * inset);
    }
  }

 private:
  void (*Act)(void*);
  void* Data;
};

// The list of types, drawn as the dialogs' drop-down lists are.
class TypeField : public Fl_Choice {
 public:
  using Fl_Choice::Fl_Choice;
  void draw() override {
    int at = value();
    std::string text = at >= 0 && at < static_cast<int>(Texts.size()) ? DisplayText(Texts[at]) : std::string();
    DrawDropDown(x(), y(), w(), h(), text, textsize(), Fl::focus() == this);
  }
  int handle(int event) override {
    if (event == FL_FOCUS || event == FL_UNFOCUS) redraw();
    return Fl_Choice::handle(event);
  }
  std::vector<std::string> Texts;  // the items as shown, without the menu's escapes
};

// The folder the chooser is in: whole when it fits, else cut at its start.
class FolderPath : public Fl_Box {
 public:
  FolderPath(int x, int y, int w, int h) : Fl_Box(FL_FLAT_BOX, x, y, w, h, nullptr) {}
  void SetPath(const std::string& path) {
    Path = DisplayText(path);
    copy_tooltip(Path.c_str());
    redraw();
  }
  void draw() override {
    draw_box();
    fl_font(DialogFace, labelsize());
    fl_color(FL_BLACK);
    std::string shown = PathThatFits(Path, w() - 4, [](const std::string& text) {
      return static_cast<int>(fl_width(text.c_str(), static_cast<int>(text.size())) + 0.999);
    });
    fl_draw(shown.c_str(), x() + 2, y(), w() - 4, h(), FL_ALIGN_LEFT | FL_ALIGN_INSIDE, nullptr, 0);
  }

 private:
  std::string Path;
};

// The chooser's layout, given at 96 dpi: the file column on the left, the
// folder column beside it, the buttons on the right.
struct ChooserMetrics {
  int W = 430, H = 290;
  int LabelH = 18, FieldH = 22;
  int LabelY = 8, FieldY = 26, ListY = 52;  // the rows both columns share
  int FilesX = 10, FilesW = 190, FilesH = 150;
  int TypeLabelY = 210, TypeY = 228;
  int FoldersX = 215, FoldersW = 110, FoldersH = 198;
  int ButtonX = 340, ButtonW = 80, ButtonH = 24, OkY = 26, CancelY = 56;
};

class ChooserWindow : public Fl_Double_Window {
 public:
  explicit ChooserWindow(HWND chooser) : ChooserWindow(chooser, UiPixels().Record(ChooserMetrics{})) {}
  ChooserWindow(HWND chooser, const ChooserMetrics& m) : Fl_Double_Window(m.W, m.H), Record(chooser), M(m) {
    const OPENFILENAME& request = *chooser->Request;
    Types = ParseChooserFilter(request.lpstrFilter);
    TypeIndex = request.nFilterIndex >= 1 && request.nFilterIndex <= Types.size() ? request.nFilterIndex - 1 : 0;
    Folder = request.lpstrInitialDir != nullptr && IsFolder(request.lpstrInitialDir) ? request.lpstrInitialDir
                                                                                      : CurrentFolder();
    int size = PixelSizeOfPoints(8);
    Label(m.FilesX, m.LabelY, m.FilesW, "File Name:", size);
    Name = new Fl_Input(m.FilesX, m.FieldY, m.FilesW, m.FieldH);
    Name->textsize(size);
    if (request.lpstrFile != nullptr) Name->value(request.lpstrFile);
    Files = new ChooserList(m.FilesX, m.ListY, m.FilesW, m.FilesH, AcceptFile, this);
    Files->textsize(size);
    Files->format_char(0);
    Files->callback(FileClicked, this);
    Label(m.FilesX, m.TypeLabelY, m.FilesW, "Save File as Type:", size);
    TypeChoice = new TypeField(m.FilesX, m.TypeY, m.FilesW, m.FieldH);
    TypeChoice->textsize(size);
    for (const FileType& type : Types) {
      TypeChoice->add(Escaped(type.Description).c_str());
      TypeChoice->Texts.push_back(type.Description);
    }
    if (!Types.empty()) TypeChoice->value(static_cast<int>(TypeIndex));
    TypeChoice->callback(TypeChosen, this);
    Label(m.FoldersX, m.LabelY, m.FoldersW, "Directories:", size);
    FolderLabel = new FolderPath(m.FoldersX, m.FieldY, m.FoldersW, m.FieldH);
    FolderLabel->labelsize(size);
    Folders = new ChooserList(m.FoldersX, m.ListY, m.FoldersW, m.FoldersH, OpenFolder, this);
    Folders->textsize(size);
    Folders->format_char(0);
    Folders->callback(FolderClicked, this);
    Fl_Button* ok = new DefaultButton(m.ButtonX, m.OkY, m.ButtonW, m.ButtonH, "OK");
    ok->labelsize(size);
    ok->callback(OkPressed, this);
    Fl_Button* cancel = new PlainButton(m.ButtonX, m.CancelY, m.ButtonW, m.ButtonH, "Cancel");
    cancel->labelsize(size);
    cancel->callback(CancelPressed, this);
    end();
    copy_label(DisplayText(chooser->Text).c_str());
    callback(CancelPressed, this);
    size_range(w(), h(), w(), h());
    set_modal();
    Fill();
  }

  int handle(int event) override {
    if (event == FL_KEYBOARD && Fl::event_key() == FL_Escape) {
      Cancel();
      return 1;
    }
    if (event == FL_KEYBOARD && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter) &&
        PressFocusedButton(this))
      return 1;
    return Fl_Double_Window::handle(event);
  }

  // The lists again, keeping the line chosen in each where it is still there.
  void Refresh() {
    std::string file = Files->value() > 0 ? Files->text(Files->value()) : "";
    std::string folder = Folders->value() > 0 ? Folders->text(Folders->value()) : "";
    Fill();
    for (int line = 1; line <= Files->size(); ++line)
      if (!file.empty() && file == Files->text(line)) Files->value(line);
    for (int line = 1; line <= Folders->size(); ++line)
      if (!folder.empty() && folder == Folders->text(line)) Folders->value(line);
  }

 private:
  static std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
      if (c == '/' || c == '\\' || c == '&' || c == '_') out += '\\';
      out += c;
    }
    return out;
  }

  void Label(int x, int y, int w, const char* text, int size) {
    Fl_Box* box = new Fl_Box(x, y, w, M.LabelH, text);
    box->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    box->labelsize(size);
  }

  void Fill() {
    std::vector<std::string> files, folders;
    if (DIR* dir = opendir(Folder.c_str())) {
      while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.empty() || name[0] == '.') continue;
        std::string path = Folder + "/" + name;
        if (IsFolder(path)) folders.push_back(name);
        else if (!Types.empty() && Matches(Types[TypeIndex], name.c_str())) files.push_back(name);
      }
      closedir(dir);
    }
    std::sort(files.begin(), files.end(), LessIgnoringCase);
    std::sort(folders.begin(), folders.end(), LessIgnoringCase);
    Files->clear();
    for (const std::string& file : files) Files->add(DisplayText(file).c_str());
    Folders->clear();
    if (Folder != "/") Folders->add("[..]");
    for (const std::string& folder : folders) Folders->add(("[" + DisplayText(folder) + "]").c_str());
    FolderLabel->SetPath(Folder);
    redraw();
  }

  void Enter(const std::string& folder) {
    char resolved[4096];
    if (realpath(folder.c_str(), resolved) == nullptr || !IsFolder(resolved)) return;
    Folder = resolved;
    Fill();
  }

  // Selecting a file puts its name into the field.
  static void FileClicked(Fl_Widget*, void* data) {
    ChooserWindow* self = static_cast<ChooserWindow*>(data);
    int line = self->Files->value();
    if (line <= 0) return;
    self->Name->value(self->Files->text(line));
    if (DoubleClicked()) self->Accept();
  }

  static void AcceptFile(void* data) { static_cast<ChooserWindow*>(data)->Accept(); }

  static void FolderClicked(Fl_Widget*, void* data) {
    if (DoubleClicked()) OpenFolder(data);
  }

  static void OpenFolder(void* data) {
    ChooserWindow* self = static_cast<ChooserWindow*>(data);
    int line = self->Folders->value();
    if (line <= 0) return;
    std::string text = self->Folders->text(line);
    std::string name = text.substr(1, text.size() - 2);
    self->Enter(self->Folder == "/" ? "/" + name : self->Folder + "/" + name);
  }

  static void TypeChosen(Fl_Widget*, void* data) {
    ChooserWindow* self = static_cast<ChooserWindow*>(data);
    self->TypeIndex = static_cast<size_t>(std::max(0, self->TypeChoice->value()));
    self->Fill();
  }

  static void OkPressed(Fl_Widget*, void* data) { static_cast<ChooserWindow*>(data)->Accept(); }
  static void CancelPressed(Fl_Widget*, void* data) { static_cast<ChooserWindow*>(data)->Cancel(); }

  void Cancel() {
    HandlerScope scope;
    UserChoose(Record, nullptr);
  }

  // The name as the user typed it, relative to the folder shown ("~" is
  // the home folder); a folder is entered, a file name answers the chooser.
  void Accept() {
    std::string name = ExpandHome(Name->value(), std::getenv("HOME"));
    if (name.empty()) return;
    std::string path = name[0] == '/' ? name : (Folder == "/" ? "" : Folder) + "/" + name;
    if (IsFolder(path)) {
      Enter(path);
      Name->value("");
      return;
    }
    const OPENFILENAME& request = *Record->Request;
    size_t base = path.rfind('/') + 1;
    if (path.find('.', base) == std::string::npos && request.lpstrDefExt != nullptr && request.lpstrDefExt[0] != '\0')
      path += std::string(".") + request.lpstrDefExt;
    if (path.size() + 1 > request.nMaxFile) {
      AskUser(this, label(),
              path + "\nThe path is too long: at most " + std::to_string(request.nMaxFile - 1) + " characters.", false);
      return;
    }
    if ((request.Flags & OFN_OVERWRITEPROMPT) && Exists(path) &&
        !AskUser(this, label(), path + " already exists.\nDo you want to replace it?", true))
      return;
    HandlerScope scope;
    if (!UserChoose(Record, path.c_str())) {
      AskUser(this, label(), path + "\nThis file name cannot be used.", false);
    }
  }

  HWND Record;
  const ChooserMetrics M;
  std::vector<FileType> Types;
  size_t TypeIndex = 0;
  std::string Folder;
  Fl_Input* Name;
  ChooserList* Files;
  ChooserList* Folders;
  TypeField* TypeChoice;
  FolderPath* FolderLabel;
};

}  // namespace

Fl_Window* MakeChooserWindow(HWND chooser) {
  ChooserWindow* window = new ChooserWindow(chooser);
  if (chooser->Owner != nullptr && chooser->Owner->Kind == WindowKind::Dialog) {
    int dx = 0, dy = 0;
    ScreenShift(dx, dy);
    window->position(chooser->Owner->Rect.left + dx + 20, chooser->Owner->Rect.top + dy + 20);
  }
  return window;
}

std::vector<FileType> ParseChooserFilter(const char* filter) {
  std::vector<FileType> types;
  if (filter == nullptr) return types;
  for (const char* p = filter; *p != '\0';) {
    FileType type;
    type.Description = p;
    p += std::strlen(p) + 1;
    std::string patterns = p;
    p += std::strlen(p) + 1;
    size_t start = 0;
    while (start <= patterns.size()) {
      size_t end = patterns.find(';', start);
      if (end == std::string::npos) end = patterns.size();
      if (end > start) type.Patterns.push_back(patterns.substr(start, end - start));
      start = end + 1;
    }
    types.push_back(type);
  }
  return types;
}

// "*.*" stands for every file, with or without a dot in its name; letters
// match without regard to case, as on the original platform. A pattern of
// three-letter web pages, "*.HTM", takes the ".html" of today as well.
bool ChooserPatternMatches(const std::string& pattern, const char* name) {
  if (pattern == "*.*" || pattern == "*") return true;
  if (fnmatch(pattern.c_str(), name, FNM_CASEFOLD) == 0) return true;
  size_t n = pattern.size();
  return n >= 4 && strcasecmp(pattern.c_str() + n - 4, ".htm") == 0 &&
         fnmatch((pattern + "l").c_str(), name, FNM_CASEFOLD) == 0;
}

std::string ExpandHome(const std::string& name, const char* home) {
  if (home == nullptr || *home == '\0' || name.empty() || name[0] != '~') return name;
  if (name.size() == 1 || name[1] == '/') return home + name.substr(1);
  return name;
}

void RefreshChooser(Fl_Window* window) {
  if (ChooserWindow* chooser = dynamic_cast<ChooserWindow*>(window)) chooser->Refresh();
}

std::string PathThatFits(const std::string& path, int room, int (*width)(const std::string&)) {
  return TextThatFits(path, room, width, true);
}
