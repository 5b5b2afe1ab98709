#pragma once
// The default button of the message boxes and the chooser: Enter presses
// it, and it wears the black frame of a default button, without FLTK's
// return-arrow symbol.
#include <FL/Fl.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>

class DefaultButton : public Fl_Return_Button {
 public:
  DefaultButton(int x, int y, int w, int h, const char* label) : Fl_Return_Button(x, y, w, h, label) {}
  void draw() override {
    fl_draw_box(value() ? FL_DOWN_BOX : FL_UP_BOX, x() + 1, y() + 1, w() - 2, h() - 2, color());
    draw_label(x() + 1 + (value() ? 1 : 0), y() + 1 + (value() ? 1 : 0), w() - 2, h() - 2);
    fl_color(FL_BLACK);
    fl_rect(x(), y(), w(), h());
    if (Fl::focus() == this) draw_focus(FL_UP_BOX, x() + 2, y() + 2, w() - 4, h() - 4);
  }
};
