// Message boxes: caption, the symbol of the MB_ flags, the text and OK.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <string>

#include "platform/fltk/defaultbutton.h"
#include "platform/fltk/fltkbackend.h"

namespace {

constexpr int IconSize = 32;
constexpr int Margin = 16;
constexpr int ButtonW = 75, ButtonH = 23;

class MessageText : public Fl_Widget {
 public:
  MessageText(int x, int y, int w, int h, std::string text) : Fl_Widget(x, y, w, h), Text(std::move(text)) {}
  void draw() override {
    fl_font(DialogFace, PixelSizeOfPoints(8));
    fl_color(FL_BLACK);
    fl_draw(Text.c_str(), x(), y(), w(), h(), FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_WRAP | FL_ALIGN_INSIDE, nullptr,
            0);
  }
  std::string Text;
};

class MessageIcon : public Fl_Widget {
 public:
  MessageIcon(int x, int y, UINT flags) : Fl_Widget(x, y, IconSize, IconSize), Flags(flags) {}
  void draw() override { DrawMessageIcon(Flags, x(), y(), IconSize); }
  UINT Flags;
};

class MessageBoxWindow : public Fl_Double_Window {
 public:
  MessageBoxWindow(HWND box, int w, int h) : Fl_Double_Window(w, h), Record(box) {}
  int handle(int event) override {
    if (event == FL_KEYBOARD || event == FL_SHORTCUT) {
      int key = Fl::event_key();
      if (key == FL_Enter || key == FL_KP_Enter || key == FL_Escape || key == ' ') {
        HandlerScope scope;
        UserAnswer(Record);
        return 1;
      }
    }
    return Fl_Double_Window::handle(event);
  }
  HWND Record;
};

void Answer(Fl_Widget*, void* data) {
  HandlerScope scope;
  UserAnswer(static_cast<HWND>(data));
}

void CloseBox(Fl_Widget*, void* data) {
  HandlerScope scope;
  UserClose(static_cast<HWND>(data));
}

}  // namespace

void DrawMessageIcon(UINT flags, int x, int y, int size) {
  UINT kind = flags & 0xF0;
  if (kind == 0) return;
  int cx = x + size / 2, cy = y + size / 2;
  fl_font(FL_HELVETICA_BOLD, size * 2 / 3);
  if (kind == MB_ICONHAND) {
    fl_color(fl_rgb_color(200, 0, 0));
    fl_pie(x, y, size, size, 0, 360);
    fl_color(FL_WHITE);
    fl_line_style(FL_SOLID | FL_CAP_ROUND, size / 8);
    int d = size / 5;
    fl_line(cx - d, cy - d, cx + d, cy + d);
    fl_line(cx - d, cy + d, cx + d, cy - d);
    fl_line_style(0);
    return;
  }
  const char* mark = "i";
  if (kind == MB_ICONEXCLAMATION) {
    fl_color(fl_rgb_color(240, 200, 0));
    fl_polygon(cx, y + 1, x + size - 1, y + size - 2, x + 1, y + size - 2);
    fl_color(FL_BLACK);
    fl_loop(cx, y + 1, x + size - 1, y + size - 2, x + 1, y + size - 2);
    fl_draw("!", x, y + size / 5, size, size - size / 5, FL_ALIGN_CENTER, nullptr, 0);
    return;
  }
  if (kind == MB_ICONQUESTION) mark = "?";
  fl_color(fl_rgb_color(0, 64, 200));
  fl_pie(x, y, size, size, 0, 360);
  fl_color(FL_WHITE);
  fl_draw(mark, x, y, size, size, FL_ALIGN_CENTER, nullptr, 0);
}

Fl_Window* MakeMessageBoxWindow(HWND box) {
  std::string text = DisplayText(box->Text);
  fl_font(DialogFace, PixelSizeOfPoints(8));
  int tw = 380, th = 0;
  fl_measure(text.c_str(), tw, th, 0);
  tw = std::min(std::max(tw, 1), 380);
  th = 0;
  int measuredW = tw;
  fl_measure(text.c_str(), measuredW, th, 0);
  bool icon = (box->Flags & 0xF0) != 0;
  int textX = Margin + (icon ? IconSize + Margin : 0);
  int contentH = std::max(th, icon ? IconSize : 0);
  int w = std::max(textX + tw + Margin, ButtonW + 2 * Margin);
  int h = Margin + contentH + Margin + ButtonH + Margin / 2 + 4;

  MessageBoxWindow* window = new MessageBoxWindow(box, w, h);
  window->copy_label(DisplayText(box->Caption).c_str());
  window->callback(CloseBox, box);
  if (icon) new MessageIcon(Margin, Margin, box->Flags);
  new MessageText(textX, Margin + std::max(0, (contentH - th) / 2), tw + 4, th, text);
  Fl_Button* ok = new DefaultButton((w - ButtonW) / 2, Margin + contentH + Margin, ButtonW, ButtonH, "OK");
  ok->labelfont(DialogFace);
  ok->labelsize(PixelSizeOfPoints(8));
  ok->callback(Answer, box);
  window->end();
  window->size_range(w, h, w, h);
  window->set_modal();

  // Centred over the owner, or the screen when there is none.
  int ax = 0, ay = 0, aw = Fl::w(), ah = Fl::h();
  if (box->Owner != nullptr && box->Owner->Kind == WindowKind::Dialog) {
    ax = box->Owner->Rect.left;
    ay = box->Owner->Rect.top;
    aw = box->Owner->Rect.right - ax;
    ah = box->Owner->Rect.bottom - ay;
  }
  window->position(std::max(0, ax + (aw - w) / 2), std::max(0, ay + (ah - h) / 2));
  return window;
}

// A system-modal box (the fatal errors) stays above every other window.
void KeepAboveOthers(Fl_Window* window) {
  long above = static_cast<long>(XInternAtom(fl_display, "_NET_WM_STATE_ABOVE", False));
  SendToWindowManager(window, "_NET_WM_STATE", 1 /* add */, above);
}
