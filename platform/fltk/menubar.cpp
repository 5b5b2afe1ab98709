// SPDX-License-Identifier: MIT
// The menu bar of a dialog, from its template and the record's check marks.
#include "platform/fltk/menubar.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <cctype>
#include <cstring>
#include <vector>

#include "platform/fltk/handlers.h"
#include "platform/fltk/look.h"

namespace {

void MenuCallback(Fl_Widget* widget, void* data) {
  HWND dialog = static_cast<HWND>(widget->user_data());
  HandlerScope scope;
  UserMenuCommand(dialog, static_cast<int>(reinterpret_cast<intptr_t>(data)));
}

}  // namespace

// The menu bar's items: each popup opens a submenu that holds the items
// after it up to the next popup; a separator draws a line under the item
// before it. A checked item shows its mark; others keep no room for one.
class DialogMenuBar : public Fl_Menu_Bar {
 public:
  DialogMenuBar(HWND dialog, int w, int h) : Fl_Menu_Bar(0, 0, w, h), Record(dialog) {
    user_data(dialog);
    box(FL_FLAT_BOX);
    color(FL_WHITE);
    down_box(FL_FLAT_BOX);
    selection_color(HighlightColour());
    Fl_Fontsize size = FontSizeOf(dialog);
    textfont(DialogFace);
    textsize(size);
    Rebuild();
  }

  // The items of the record: after a check mark changed.
  void Rebuild() {
    const MenuRecord& record = *Record->Menu;
    const MenuTemplate& tpl = *record.Template;
    Items.clear();
    bool open = false;
    for (int i = 0; i < tpl.ItemCount; ++i) {
      const MenuItemTemplate& item = tpl.Items[i];
      if (item.Flags & MF_POPUP) {
        if (open) Items.push_back(Fl_Menu_Item{});
        Items.push_back(Entry(item.Text, FL_SUBMENU, 0));
        open = true;
      } else if (item.Flags & MF_SEPARATOR) {
        if (!Items.empty() && Items.back().text != nullptr) Items.back().flags |= FL_MENU_DIVIDER;
      } else {
        Items.push_back(Entry(item.Text, record.Checked[i] ? FL_MENU_TOGGLE | FL_MENU_VALUE : 0, item.Id));
      }
    }
    if (open) Items.push_back(Fl_Menu_Item{});
    Items.push_back(Fl_Menu_Item{});
    menu(Items.data());
    redraw();
  }

  // Alt and a title's mnemonic open its menu, Alt and the first letter a
  // menu whose title has none, and F10 the first menu, as the original menu
  // bar does; a menu opened by the keyboard starts on its first item.
  int handle(int event) override {
    if (event == FL_SHORTCUT && menu() != nullptr) {
      int key = Fl::event_key();
      bool alt = (Fl::event_state() & FL_ALT) != 0;
      if (key == FL_F + 10 && !alt) return OpenByKeyboard(menu());
      if (alt) {
        const Fl_Menu_Item* title = menu()->find_shortcut(nullptr, true);
        if (title == nullptr && key < 128 && std::isalpha(key))
          for (const Fl_Menu_Item* item = menu(); item != nullptr && item->text != nullptr; item = item->next())
            if (std::strchr(item->text, '&') == nullptr &&
                std::tolower(static_cast<unsigned char>(item->text[0])) == key) {
              title = item;
              break;
            }
        if (title != nullptr && title->submenu()) return OpenByKeyboard(title);
      }
    }
    if (event == FL_PUSH) {
      KeysInOpenMenu keys(this);
      return Fl_Menu_Bar::handle(event);
    }
    return Fl_Menu_Bar::handle(event);
  }

  void draw() override {
    Fl_Menu_Bar::draw();
    fl_color(FL_DARK3);
    fl_line(x(), y() + h() - 1, x() + w() - 1, y() + h() - 1);
  }

 private:
  // While a menu of the bar is open, Left and Right open the next menu on
  // its first item, as they do on the original menu bar.
  struct KeysInOpenMenu {
    explicit KeysInOpenMenu(DialogMenuBar* bar) : Previous(Fl::event_dispatch()) {
      OpenBar = bar;
      Fl::event_dispatch(Dispatch);
    }
    ~KeysInOpenMenu() {
      Fl::remove_timeout(MarkFirstItem, OpenBar);
      Fl::event_dispatch(Previous);
      OpenBar = nullptr;
    }
    static int Dispatch(int event, Fl_Window* window) {
      int used = Fl::handle_(event, window);
      int key = Fl::event_key();
      // Marked once the menu loop has opened the next menu.
      if (event == FL_KEYBOARD && (key == FL_Left || key == FL_Right) && OpenBar != nullptr)
        Fl::add_timeout(0.0, MarkFirstItem, OpenBar);
      return used;
    }
    Fl_Event_Dispatch Previous;
  };
  static DialogMenuBar* OpenBar;

  // FLTK opens a menu bar's menu with no item marked; a Down key sent once
  // the menu is up marks the first one.
  int OpenByKeyboard(const Fl_Menu_Item* title) {
    KeysInOpenMenu keys(this);
    Fl::add_timeout(0.0, MarkFirstItem, this);
    const Fl_Menu_Item* chosen = menu()->pulldown(x(), y(), w(), h(), title, this, nullptr, 1);
    Fl::remove_timeout(MarkFirstItem, this);
    picked(chosen);
    return 1;
  }

  static void MarkFirstItem(void* data) {
    Fl_Window* owner = static_cast<DialogMenuBar*>(data)->window();
    if (Fl::grab() == nullptr || owner == nullptr) return;
    int key = Fl::e_keysym, state = Fl::e_state, length = Fl::e_length;
    char* text = Fl::e_text;
    static char empty[] = "";
    Fl::e_keysym = FL_Down;
    Fl::e_state = state & ~(FL_SHIFT | FL_CTRL | FL_ALT | FL_META);
    Fl::e_text = empty;
    Fl::e_length = 0;
    Fl::handle(FL_KEYBOARD, owner);
    Fl::e_keysym = key;
    Fl::e_state = state;
    Fl::e_text = text;
    Fl::e_length = length;
  }

  Fl_Menu_Item Entry(const char* text, int flags, int id) const {
    Fl_Menu_Item item{};
    item.text = text;
    item.flags = flags;
    item.callback_ = id != 0 ? MenuCallback : nullptr;
    item.user_data_ = reinterpret_cast<void*>(static_cast<intptr_t>(id));
    item.labelfont_ = DialogFace;
    item.labelsize_ = textsize();
    return item;
  }

  HWND Record;
  std::vector<Fl_Menu_Item> Items;
};

DialogMenuBar* DialogMenuBar::OpenBar = nullptr;

DialogMenuBar* MakeDialogMenuBar(HWND dialog, int w, int h) { return new DialogMenuBar(dialog, w, h); }
void RebuildMenuBar(DialogMenuBar* bar) { bar->Rebuild(); }
