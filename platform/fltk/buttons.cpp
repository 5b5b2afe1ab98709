// SPDX-License-Identifier: MIT
// Push buttons, check boxes and radio buttons.
#include "platform/fltk/buttons.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Round_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <string>

#include "platform/fltk/defaultbutton.h"
#include "platform/fltk/handlers.h"
#include "platform/fltk/look.h"

namespace {

// A text set after the button was made.
void UpdateLabel(Fl_Widget* widget, HWND control) {
  if (std::string(widget->label() != nullptr ? widget->label() : "") != control->Text)
    widget->copy_label(control->Text.c_str());
}

bool IsPushButton(HWND c) { return c != nullptr && c->Alive && c->Class == ControlKind::PushButton; }

void ClickCallback(Fl_Widget*, void* data) {
  HandlerScope scope;
  UserClick(static_cast<HWND>(data));
}

// The button that Enter presses: the focused push button, else the
// template's default button.
bool IsDefaultButton(HWND button) {
  HWND focus = button->Owner != nullptr ? button->Owner->Focus : nullptr;
  if (IsPushButton(focus)) return focus == button;
  return (button->Style & 0xF) == BS_DEFPUSHBUTTON;
}

class PushButtonWidget : public ControlWidgetOf<FramedButton<Fl_Button>> {
 public:
  PushButtonWidget(HWND control, int x, int y)
      : ControlWidgetOf(control, x, y, ControlW(control), ControlH(control), nullptr) {
    copy_label(DisplayText(control->Text).c_str());
    labelfont(DialogFace);
    labelsize(FontSizeOf(control));
    callback(ClickCallback, control);
  }
  int handle(int event) override {
    int used = ControlWidgetOf::handle(event);
    if (event == FL_FOCUS) NoteFocus(Record);
    if (event == FL_KEYBOARD && Fl::focus() == this && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter))
      return 0;
    return used;
  }
  void draw() override { DrawFramed(IsDefaultButton(Record)); }
  void Update() override { UpdateLabel(this, Record); }
};

// Radio buttons and check boxes: the mark shows the record's check state.
// Space and the mnemonic (with or without Alt) click through the shared
// layer, never through FLTK's own key handling, which marks a button for a
// moment and then takes the mark away again.
template <class Base>
class MarkWidget : public ControlWidgetOf<Base> {
 public:
  MarkWidget(HWND control, int x, int y)
      : ControlWidgetOf<Base>(control, x, y, ControlW(control), ControlH(control)) {
    this->type(FL_NORMAL_BUTTON);
    this->copy_label(DisplayText(control->Text).c_str());
    this->labelfont(DialogFace);
    this->labelsize(FontSizeOf(control));
    this->selection_color(FL_BLACK);
    this->callback(ClickCallback, control);
  }
  int handle(int event) override {
    switch (event) {
      case FL_KEYBOARD:
        if (Fl::focus() != this || Fl::event_key() != ' ' ||
            (Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META)))
          return 0;
        ClickCallback(this, this->Record);
        return 1;
      case FL_SHORTCUT:
        if (!this->test_shortcut()) return 0;
        ClickCallback(this, this->Record);
        return 1;
      default: {
        int used = Base::handle(event);
        if (event == FL_FOCUS) NoteFocus(this->Record);
        if (event == FL_RELEASE) this->value(this->Record->Checked);
        return used;
      }
    }
  }
  // No box of its own: the background is cleared first, or a text drawn
  // again would be drawn over its old self.
  void draw() override {
    fl_rectf(this->x(), this->y(), this->w(), this->h(), FL_BACKGROUND_COLOR);
    Base::draw();
  }
  void Update() override {
    this->value(this->Record->Checked);
    UpdateLabel(this, this->Record);
  }
};

// A radio button with a mark large enough to read: a white circle in a
// sunken ring, a black dot when marked; the focus frame around the text.
class RadioWidget : public MarkWidget<Fl_Round_Button> {
 public:
  using MarkWidget::MarkWidget;
  void draw() override {
    fl_rectf(x(), y(), w(), h(), FL_BACKGROUND_COLOR);
    const LookMetrics& look = Look();
    int size = std::min(look.RadioMark, h() - 2);
    int mx = x() + look.Line, my = y() + (h() - size) / 2;
    fl_color(WindowColour());
    fl_pie(mx, my, size, size, 0, 360);
    int ring = look.Line;
    fl_line_style(FL_SOLID, ring);
    fl_color(FL_DARK3);
    fl_arc(mx, my, size, size, 45, 225);
    fl_color(FL_LIGHT3);
    fl_arc(mx, my, size, size, 225, 405);
    fl_color(FL_BLACK);
    fl_arc(mx + ring, my + ring, size - 2 * ring, size - 2 * ring, 45, 225);
    fl_line_style(0);
    if (Record->Checked) {
      int dot = size / 2 - 1;
      fl_pie(mx + (size - dot) / 2, my + (size - dot) / 2, dot, dot, 0, 360);
    }
    int lx = mx + size + look.LabelGap, lw = 0, lh = 0;
    measure_label(lw, lh);
    draw_label(lx, y(), w() - (lx - x()), h());
    int m = look.FocusMargin;
    if (Fl::focus() == this)
      DrawFocusFrame(lx - m, y() + (h() - lh) / 2 - m / 2, std::min(lw + 2 * m, w() - (lx - m - x())), lh + m);
  }
};

}  // namespace

ControlWidget* MakePushButtonWidget(HWND control, int x, int y) { return new PushButtonWidget(control, x, y); }
ControlWidget* MakeRadioButtonWidget(HWND control, int x, int y) { return new RadioWidget(control, x, y); }
ControlWidget* MakeCheckBoxWidget(HWND control, int x, int y) {
  return new MarkWidget<Fl_Check_Button>(control, x, y);
}
