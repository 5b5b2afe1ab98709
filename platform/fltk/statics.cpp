// SPDX-License-Identifier: MIT
// Static text, icons and group boxes.
#include "platform/fltk/statics.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/fl_draw.H>

#include <string>
#include <vector>

#include "platform/fltk/handlers.h"
#include "platform/fltk/look.h"

namespace {

// A label: its mnemonic ("&S") is drawn underlined and takes the focus to
// the next control that Tab visits, as the original platform does.
class StaticWidget : public ControlWidgetOf<Fl_Box> {
 public:
  StaticWidget(HWND control, int x, int y) : ControlWidgetOf(control, x, y, ControlW(control), ControlH(control)) {
    labelfont(DialogFace);
    labelsize(FontSizeOf(control));
    set_flag(SHORTCUT_LABEL);
  }
  void draw() override {
    std::string text;
    for (char c : DisplayText(Record->Text)) text += c == '@' ? std::string("@@") : std::string(1, c);  // no symbols
    // The record's text is read anew at each draw, but the label is copied only when it changed.
    // Shown keeps the escaped text, and handle looks for the mnemonic there, so a label answers
    // its letter only once it has been drawn.
    if (Shown != text) {
      copy_label(text.c_str());
      Shown = text;
    }
    labelcolor(active_r() ? FL_BLACK : FL_INACTIVE_COLOR);
    // Not clipped: a word wider than the control (the font is wider than
    // the one the layout was made for) stays readable.
    draw_label(x(), y(), w(), h(), FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_WRAP | FL_ALIGN_INSIDE);
  }
  int handle(int event) override {
    // The search for '&' only rules out labels without a mnemonic; test_shortcut compares the
    // typed key with the label's own. Returning 0 leaves the event to other widgets.
    if (event != FL_SHORTCUT || Shown.find('&') == std::string::npos || !test_shortcut()) return 0;
    HWND next = NextTabStop();
    if (next == nullptr) return 0;
    HandlerScope scope;
    return UserFocus(next) ? 1 : 0;
  }
  bool Boxless() const override { return true; }

 private:
  // Goes through the dialog's controls in their order and takes the first live, enabled tab stop
  // behind this label. It does not wrap round: a label behind the last tab stop gets nullptr, and
  // its letter does nothing.
  HWND NextTabStop() const {
    HWND dialog = Record->Owner;
    if (dialog == nullptr) return nullptr;
    bool after = false;
    for (HWND control : dialog->Controls) {
      if (control == Record) after = true;
      else if (after && control->Alive && (control->Style & WS_TABSTOP) && !(control->Style & WS_DISABLED))
        return control;
    }
    return nullptr;
  }

  std::string Shown;
};

class IconWidget : public ControlWidgetOf<Fl_Box> {
 public:
  IconWidget(HWND control, int x, int y) : ControlWidgetOf(control, x, y, ControlW(control), ControlH(control)) {
    const IconTemplate* icon = FindIconTemplate(control->Text.c_str());
    // The control's text names the icon. When no template has that name, Image stays null and draw
    // paints nothing.
    if (icon == nullptr) return;
    Image = ScaledIcon(*icon);
  }
  // The widget owns the scaled image.
  ~IconWidget() override { delete Image; }
  void draw() override {
    if (Image != nullptr) Image->draw(x(), y());
  }
  bool Boxless() const override { return true; }

 private:
  Fl_RGB_Image* Image = nullptr;
};

class GroupBoxWidget : public ControlWidgetOf<Fl_Box> {
 public:
  GroupBoxWidget(HWND control, int x, int y) : ControlWidgetOf(control, x, y, ControlW(control), ControlH(control)) {}
  void draw() override {
    // The font has to be set first, as fl_height, fl_width and fl_descent all measure the current
    // one.
    fl_font(DialogFace, FontSizeOf(Record));
    int th = fl_height();
    // The frame starts half a text line down, so its top edge runs through the middle of the
    // title: with th 14 and a height of 100 it begins at 7 and is 93 high. The title's strip is
    // cleared after this, or the edge would cross the letters.
    fl_draw_box(FL_ENGRAVED_FRAME, x(), y() + th / 2, w(), h() - th / 2, FL_BACKGROUND_COLOR);
    std::string text = DisplayText(Record->Text);
    int tw = static_cast<int>(fl_width(text.c_str()));
    fl_color(FL_BACKGROUND_COLOR);
    const LookMetrics& look = Look();
    fl_rectf(x() + look.GroupClear, y(), tw + look.GroupPad, th);
    fl_color(FL_BLACK);
    // fl_draw takes the baseline here, so the descent is taken off the strip's bottom.
    fl_draw(text.c_str(), x() + look.GroupText, y() + th - fl_descent());
  }
  bool Boxless() const override { return true; }
};

}  // namespace

ControlWidget* MakeStaticWidget(HWND control, int x, int y) { return new StaticWidget(control, x, y); }
ControlWidget* MakeIconWidget(HWND control, int x, int y) { return new IconWidget(control, x, y); }
ControlWidget* MakeGroupBoxWidget(HWND control, int x, int y) { return new GroupBoxWidget(control, x, y); }
