// SPDX-License-Identifier: MIT
#pragma once
// Push buttons in the look of the original platform: the button that Enter
// presses wears a black frame. In the message boxes and the chooser that is
// the default button (without FLTK's return-arrow symbol) unless another
// push button of the window has the focus; the dialogs' buttons choose it
// from their records.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include "platform/fltk/look.h"

inline bool IsPushButtonWidget(const Fl_Widget* widget) {
  return widget != nullptr && dynamic_cast<const Fl_Button*>(widget) != nullptr;
}

// Moving the focus repaints the window, so that the frame follows it.
template <class Base>
class FramedButton : public Base {
 public:
  FramedButton(int x, int y, int w, int h, const char* label) : Base(x, y, w, h, label) {}
  int handle(int event) override {
    int used = Base::handle(event);
    if ((event == FL_FOCUS || event == FL_UNFOCUS) && this->window() != nullptr) this->window()->redraw();
    return used;
  }

 protected:
  void DrawFramed(bool framed) {
    int line = Look().Line;
    int inset = framed ? line : 0, down = this->value() ? line : 0;
    int x = this->x(), y = this->y(), w = this->w(), h = this->h();
    fl_draw_box(down ? FL_DOWN_BOX : FL_UP_BOX, x + inset, y + inset, w - 2 * inset, h - 2 * inset, this->color());
    this->draw_label(x + inset + down, y + inset + down, w - 2 * inset, h - 2 * inset);
    if (framed) {
      fl_color(FL_BLACK);
      for (int i = 0; i < line; ++i) fl_rect(x + i, y + i, w - 2 * i, h - 2 * i);
    }
    int m = inset + 3 * line;
    if (Fl::focus() == this) DrawFocusFrame(x + m, y + m, w - 2 * m, h - 2 * m);
  }
};

class DefaultButton : public FramedButton<Fl_Return_Button> {
 public:
  DefaultButton(int x, int y, int w, int h, const char* label) : FramedButton(x, y, w, h, label) {}
  void draw() override {
    Fl_Widget* focus = Fl::focus();
    bool other = focus != this && IsPushButtonWidget(focus) && focus->window() == window();
    DrawFramed(!other);
  }
};

class PlainButton : public FramedButton<Fl_Button> {
 public:
  PlainButton(int x, int y, int w, int h, const char* label) : FramedButton(x, y, w, h, label) {}
  void draw() override { DrawFramed(Fl::focus() == this); }
};
