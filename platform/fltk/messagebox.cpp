// SPDX-License-Identifier: MIT
// Message boxes: caption, the symbol of the MB_ flags, the text and OK.
#include "platform/fltk/messagebox.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <string>

#include "platform/backend.h"
#include "platform/fltk/defaultbutton.h"
#include "platform/fltk/dialogs.h"
#include "platform/fltk/handlers.h"
#include "platform/fltk/look.h"
#include "platform/fltk/windowmanager.h"

namespace {

// A box's lengths, given at 96 dpi; each box takes them at the scale.
struct BoxMetrics {
  int Icon = 32;
  int Margin = 16;
  int ButtonW = 75;
  int ButtonH = 23;
  int Wrap = 380;          // the text's lines wrap here
  int TitleButtons = 100;  // room for the title bar's buttons beside the caption
  int Slack = 4;           // room to spare beside the text and under the buttons
};

// Takes text already passed through DisplayText. Its font must be the one LayOutBox measures with,
// or the lines would break differently from the space laid out.
class MessageText : public Fl_Widget {
 public:
  MessageText(int x, int y, int w, int h, std::string text) : Fl_Widget(x, y, w, h), Text(std::move(text)) {}
  void draw() override {
    fl_font(DialogFace, PixelSizeOfPoints(8));
    fl_color(FL_BLACK);
    // The final 0 turns off FLTK's '@' symbols, so an '@' in the message shows as itself;
    // fl_measure gets the same 0.
    fl_draw(Text.c_str(), x(), y(), w(), h(), FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_WRAP | FL_ALIGN_INSIDE, nullptr,
            0);
  }
  std::string Text;
};

class MessageIcon : public Fl_Widget {
 public:
  MessageIcon(int x, int y, int size, UINT flags) : Fl_Widget(x, y, size, size), Flags(flags) {}
  void draw() override { DrawMessageIcon(Flags, x(), y(), w()); }
  UINT Flags;
};

class MessageBoxWindow : public Fl_Double_Window {
 public:
  MessageBoxWindow(HWND box, int w, int h) : Fl_Double_Window(w, h), Record(box) {}
  int handle(int event) override {
    // A key no widget takes as FL_KEYBOARD comes again as FL_SHORTCUT, so both are handled. The
    // test runs before the base class hands the key to the button, so these keys answer wherever
    // the focus is.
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

// Places of a box's parts for its text, symbol and number of buttons.
struct BoxLayout {
  BoxMetrics M;
  int W, H, TextX, TextY, TextW, TextH, ButtonY;
  bool Icon;
  int ButtonX(int index, int count) const {
    int row = count * M.ButtonW + (count - 1) * M.Margin / 2;
    return (W - row) / 2 + index * (M.ButtonW + M.Margin / 2);
  }
};

// A box is wide enough for its caption in the title bar: the caption in a
// bold sans-serif of the title bar's size (10 points, the pixel size taken
// up so the room is never short) and room for the title bar's buttons.
int CaptionRoom(const std::string& caption, const BoxMetrics& m) {
  fl_font(FL_HELVETICA_BOLD, UiPixels().PointsUp(10));
  return static_cast<int>(fl_width(DisplayText(caption).c_str()) + 0.999) + m.TitleButtons;
}

BoxLayout LayOutBox(const std::string& text, const std::string& caption, UINT flags, int buttons) {
  BoxLayout box{};
  box.M = UiPixels().Record(BoxMetrics{});
  const BoxMetrics& m = box.M;
  fl_font(DialogFace, PixelSizeOfPoints(8));
  int tw = m.Wrap, th = 0;
  fl_measure(text.c_str(), tw, th, 0);
  // Lines wrap at the wrapping width; a longer word (a path) widens the box
  // up to the screen's width.
  tw = std::min(std::max(tw, 1), std::max(m.Wrap, Fl::w() - 4 * m.Margin - m.Icon));
  th = 0;
  int measuredW = tw;
  fl_measure(text.c_str(), measuredW, th, 0);
  box.Icon = (flags & 0xF0) != 0;
  box.TextX = m.Margin + (box.Icon ? m.Icon + m.Margin : 0);
  int contentH = std::max(th, box.Icon ? m.Icon : 0);
  box.W = std::max({box.TextX + tw + m.Margin, buttons * m.ButtonW + (buttons - 1) * m.Margin / 2 + 2 * m.Margin,
                    CaptionRoom(caption, m)});
  box.H = m.Margin + contentH + m.Margin + m.ButtonH + m.Margin / 2 + m.Slack;
  box.TextY = m.Margin + std::max(0, (contentH - th) / 2);
  box.TextW = tw + m.Slack;
  box.TextH = th;
  box.ButtonY = m.Margin + contentH + m.Margin;
  return box;
}

// The symbol and text of a box; its buttons come after.
void FillBox(const BoxLayout& box, const std::string& text, UINT flags) {
  if (box.Icon) new MessageIcon(box.M.Margin, box.M.Margin, box.M.Icon, flags);
  new MessageText(box.TextX, box.TextY, box.TextW, box.TextH, text);
}

Fl_Button* BoxButton(Fl_Button* button, Fl_Callback* callback, void* data) {
  button->labelfont(DialogFace);
  button->labelsize(PixelSizeOfPoints(8));
  button->callback(callback, data);
  return button;
}

void FinishBox(Fl_Double_Window* window, const BoxLayout& box) {
  window->end();
  // Equal minimum and maximum sizes keep the user from resizing the box, whose parts have fixed
  // places.
  window->size_range(box.W, box.H, box.W, box.H);
  window->set_modal();
}

// The backend's own question or notice, modal over the window it is
// about: Yes or OK (the default), No (Escape, the close box); Enter presses
// the button with the focus.
class QuestionWindow : public Fl_Double_Window {
 public:
  QuestionWindow(int w, int h) : Fl_Double_Window(w, h) {}
  int handle(int event) override {
    if (event == FL_KEYBOARD || event == FL_SHORTCUT) {
      int key = Fl::event_key();
      if (key == FL_Escape) {
        Finish(false);
        return 1;
      }
      // When no button of this window has the focus, the key goes on to the base class.
      if ((key == FL_Enter || key == FL_KP_Enter) && PressFocusedButton(this)) return 1;
    }
    return Fl_Double_Window::handle(event);
  }
  // Hiding is what ends the loop in AskUser, which then reads Yes and deletes the window; it can't
  // be deleted here, inside its own callback.
  void Finish(bool yes) {
    Yes = yes;
    hide();
  }
  bool Yes = false;
};

// The cast holds only for buttons placed directly in a QuestionWindow, as AskUser does.
void AnswerYes(Fl_Widget* widget, void*) { static_cast<QuestionWindow*>(widget->window())->Finish(true); }
void AnswerNo(Fl_Widget* widget, void*) { static_cast<QuestionWindow*>(widget->window())->Finish(false); }

}  // namespace

void DrawMessageIcon(UINT flags, int x, int y, int size) {
  UINT kind = flags & 0xF0;
  if (kind == 0) return;
  int cx = x + size / 2, cy = y + size / 2;
  // All proportions follow from size: at 32 the mark is 21 pixels high and the arms of the stop
  // cross reach 6 pixels from the centre.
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
    // The mark is centred in the lower four fifths, where the triangle is wide enough for it.
    fl_draw("!", x, y + size / 5, size, size - size / 5, FL_ALIGN_CENTER, nullptr, 0);
    return;
  }
  // A kind other than the three tested for keeps the "i" on the same blue disc.
  if (kind == MB_ICONQUESTION) mark = "?";
  fl_color(fl_rgb_color(0, 64, 200));
  fl_pie(x, y, size, size, 0, 360);
  fl_color(FL_WHITE);
  fl_draw(mark, x, y, size, size, FL_ALIGN_CENTER, nullptr, 0);
}

bool PressFocusedButton(Fl_Window* window) {
  Fl_Widget* focus = Fl::focus();
  // Both the window and the type are checked, since the focus may be in another window or on a
  // widget that isn't a button.
  if (focus == nullptr || focus->window() != window || dynamic_cast<Fl_Button*>(focus) == nullptr) return false;
  focus->do_callback();
  return true;
}

bool AskUser(Fl_Window* over, const char* caption, const std::string& message, bool question) {
  std::string text = DisplayText(message);
  UINT flags = question ? MB_ICONQUESTION : MB_ICONEXCLAMATION;
  int buttons = question ? 2 : 1;
  BoxLayout box = LayOutBox(text, caption != nullptr ? caption : "", flags, buttons);
  QuestionWindow* window = new QuestionWindow(box.W, box.H);
  window->copy_label(DisplayText(caption).c_str());
  window->callback([](Fl_Widget* w, void*) { static_cast<QuestionWindow*>(w)->Finish(false); });
  FillBox(box, text, flags);
  const BoxMetrics& m = box.M;
  Fl_Button* first = BoxButton(new DefaultButton(box.ButtonX(0, buttons), box.ButtonY, m.ButtonW, m.ButtonH,
                                                 question ? "&Yes" : "OK"),
                               AnswerYes, nullptr);
  if (question) BoxButton(new PlainButton(box.ButtonX(1, 2), box.ButtonY, m.ButtonW, m.ButtonH, "&No"), AnswerNo, nullptr);
  FinishBox(window, box);
  if (over != nullptr)
    window->position(std::max(0, over->x() + (over->w() - box.W) / 2), std::max(0, over->y() + (over->h() - box.H) / 2));
  RaiseWindow(window);
  first->take_focus();
  // A close request (a signal, the display gone) answers No, or OK.
  while (window->shown() && !CloseRequested()) Fl::wait();
  bool answer = window->shown() ? false : window->Yes;
  delete window;
  if (over != nullptr && over->shown()) ActivateWindow(over);
  return answer;
}

Fl_Window* MakeMessageBoxWindow(HWND box) {
  std::string text = DisplayText(box->Text);
  BoxLayout layout = LayOutBox(text, box->Caption, box->Flags, 1);
  int w = layout.W, h = layout.H;
  MessageBoxWindow* window = new MessageBoxWindow(box, w, h);
  window->copy_label(DisplayText(box->Caption).c_str());
  window->callback(CloseBox, box);
  FillBox(layout, text, box->Flags);
  BoxButton(new DefaultButton(layout.ButtonX(0, 1), layout.ButtonY, layout.M.ButtonW, layout.M.ButtonH, "OK"), Answer,
            box);
  FinishBox(window, layout);

  // Centred over the owner, or the screen when there is none.
  int ax = 0, ay = 0, aw = Fl::w(), ah = Fl::h();
  if (box->Owner != nullptr && box->Owner->Kind == WindowKind::Dialog) {
    ax = box->Owner->Rect.left;
    ay = box->Owner->Rect.top;
    aw = box->Owner->Rect.right - ax;
    ah = box->Owner->Rect.bottom - ay;
  }
  int dx = 0, dy = 0;
  if (box->Owner != nullptr) ScreenShift(dx, dy);
  window->position(std::max(0, ax + dx + (aw - w) / 2), std::max(0, ay + dy + (ah - h) / 2));
  return window;
}
