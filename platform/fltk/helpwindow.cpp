// SPDX-License-Identifier: MIT
// The help engine's window, showing the topics of the help file (see
// helptext.h) made safe for Fl_Help_View. A link "#topic-N" opens topic N.
// The window is one for the whole program: a request opens it at the
// topic, or brings it to the front with the topic when it is open already.
#include "platform/fltk/helpwindow.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Help_View.H>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/fltk/helptext.h"
#include "platform/fltk/look.h"
#include "platform/fltk/windowmanager.h"

namespace {

// "#topic-N" becomes "topic:N", which the view hands to LinkTarget.
std::string RewriteLinks(const std::string& body) {
  std::string out;
  size_t at = 0;
  const std::string anchor = "\"#topic-";
  while (true) {
    size_t found = body.find(anchor, at);
    if (found == std::string::npos) break;
    out += body.substr(at, found - at) + "\"topic:";
    at = found + anchor.size();
  }
  return out + body.substr(at);
}

class HelpWindow;
HelpWindow* TheHelpWindow = nullptr;

class HelpWindow : public Fl_Double_Window {
 public:
  HelpWindow() : Fl_Double_Window(Scaled(520), Scaled(440), "Vardomex Help") {
    int size = PixelSizeOfPoints(8);
    Fl_Button* contents = new Fl_Button(Scaled(6), Scaled(6), Scaled(80), Scaled(24), "&Contents");
    contents->labelsize(size);
    contents->callback([](Fl_Widget*, void* data) { static_cast<HelpWindow*>(data)->Open(1, true); }, this);
    BackButton = new Fl_Button(Scaled(92), Scaled(6), Scaled(80), Scaled(24), "&Back");
    BackButton->labelsize(size);
    BackButton->callback([](Fl_Widget*, void* data) { static_cast<HelpWindow*>(data)->Back(); }, this);
    View = new Fl_Help_View(0, Scaled(36), Scaled(520), Scaled(404));
    View->textfont(FL_HELVETICA);
    View->textsize(static_cast<Fl_Fontsize>(Scaled(13)));
    View->link(LinkTarget);
    resizable(View);
    end();
    size_range(Scaled(300), Scaled(200));
    callback([](Fl_Widget* w, void*) { w->hide(); });
  }

  void Load(const std::string& path) { Path = path; }

  // Shows topic. False, having said why, when the file cannot be read as a
  // help file or has no such topic.
  bool Open(uint32_t topic, bool remember) {
    std::string text;
    if (!ReadHelpFile(Path, text)) {
      size_t slash = Path.rfind('/');
      std::string message = "Cannot find the help file " + Path.substr(slash == std::string::npos ? 0 : slash + 1) + ".";
      MessageBox(nullptr, message.c_str(), "Vardomex Help", MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
    std::map<uint32_t, HelpTopic> topics = ParseHelpFile(text);
    auto found = topics.find(topic);
    if (found == topics.end()) {
      std::string message = "Help topic " + std::to_string(topic) + " does not exist in the help file.";
      MessageBox(nullptr, message.c_str(), "Vardomex Help", MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
    if (remember && Current != 0 && Current != topic) History.push_back(Current);
    Current = topic;
    copy_label(found->second.Title.c_str());
    std::string page = "<html><body>" + RewriteLinks(SafeHelpHtml(found->second.Body)) + "</body></html>";
    View->value(page.c_str());
    View->topline(0);
    BackButton->activate();
    if (History.empty()) BackButton->deactivate();
    return true;
  }

  void Back() {
    if (History.empty()) return;
    uint32_t topic = History.back();
    History.pop_back();
    Open(topic, false);
  }

 private:
  static void OpenLater(void* data) {
    uint32_t topic = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data));
    if (TheHelpWindow != nullptr) TheHelpWindow->Open(topic, true);
  }

  // Links to topics are followed after the view has finished with the click.
  static const char* LinkTarget(Fl_Widget*, const char* uri) {
    if (uri != nullptr && std::strncmp(uri, "topic:", 6) == 0) {
      uintptr_t topic = std::strtoul(uri + 6, nullptr, 10);
      Fl::add_timeout(0.0, OpenLater, reinterpret_cast<void*>(topic));
    }
    return nullptr;
  }

  Fl_Help_View* View;
  Fl_Button* BackButton;
  std::string Path;
  uint32_t Current = 0;
  std::vector<uint32_t> History;
};

}  // namespace

void ShowHelpTopic(const char* path, uint32_t topic) {
  if (TheHelpWindow == nullptr) TheHelpWindow = new HelpWindow();
  TheHelpWindow->Load(path);
  if (!TheHelpWindow->Open(topic, TheHelpWindow->shown())) return;
  if (!TheHelpWindow->shown()) {
    // Beside the main window when the screen has room, else over it.
    HWND main = MainWindowOf();
    int x = 40, y = 40;
    if (main != nullptr) {
      x = main->Rect.right + 8;
      y = main->Rect.top;
      if (x + TheHelpWindow->w() > Fl::w()) x = std::max(0, main->Rect.left + 40);
      y = std::max(0, std::min(y, Fl::h() - TheHelpWindow->h()));
    }
    TheHelpWindow->position(x, y);
  }
  RaiseWindow(TheHelpWindow);
}
