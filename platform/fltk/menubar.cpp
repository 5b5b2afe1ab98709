// SPDX-License-Identifier: MIT
// The menu bar of a dialog, from its template and the record's check marks.
#include "platform/fltk/menubar.h"

#include <vector>

#include "platform/fltk/handlers.h"
#include "platform/fltk/look.h"
#include "platform/fltk/menus.h"

// Each popup holds the items after it up to the next popup; a separator
// draws a line under the item before it.
class DialogMenuBar : public MenuBarWidget {
 public:
  DialogMenuBar(HWND dialog, int w, int h)
      : MenuBarWidget(0, 0, w, h, FontSizeOf(dialog), Chosen, dialog), Record(dialog) {
    Rebuild();
  }

  // The items of the record: after a check mark changed.
  void Rebuild() {
    const MenuRecord& record = *Record->Menu;
    const MenuTemplate& tpl = *record.Template;
    std::vector<MenuPopupEntry> menus;
    for (int i = 0; i < tpl.ItemCount; ++i) {
      const MenuItemTemplate& item = tpl.Items[i];
      if (item.Flags & MF_POPUP) {
        menus.push_back(MenuPopupEntry{item.Text, {}});
      } else if (menus.empty()) {
        continue;
      } else if (item.Flags & MF_SEPARATOR) {
        if (!menus.back().Items.empty()) menus.back().Items.back().LineAfter = true;
      } else {
        MenuEntry entry;
        entry.Text = item.Text;
        entry.Id = item.Id;
        entry.Checked = record.Checked[i];
        menus.back().Items.push_back(entry);
      }
    }
    SetMenus(std::move(menus));
  }

 private:
  static void Chosen(int id, void* data) {
    HandlerScope scope;
    UserMenuCommand(static_cast<HWND>(data), id);
  }

  HWND Record;
};

DialogMenuBar* MakeDialogMenuBar(HWND dialog, int w, int h) { return new DialogMenuBar(dialog, w, h); }
void RebuildMenuBar(DialogMenuBar* bar) { bar->Rebuild(); }
