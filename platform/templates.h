// SPDX-License-Identifier: MIT
#pragma once
// The dialog manager's input: dialog templates, menu bars and icons as data.
// A program hands its table of them to the platform at start
// (InstallResources); windows are then made from them by name. Places and
// sizes are in dialog units (a quarter of the font's average character
// width, an eighth of its height); style bits are those of platform.h.
#include <cstdint>

enum class ControlClass : uint8_t { Static, Edit, Button, ListBox, ComboBox };

struct ControlTemplate {
  ControlClass Class;
  const char* Text;  // for an SS_ICON static: the icon's resource name
  int16_t Id;        // IDC_STATIC for controls without an id
  int16_t X, Y, Width, Height;
  uint32_t Style;
};

struct DialogTemplate {
  const char* Name;
  const char* Caption;    // "" for none
  const char* ClassName;  // nullptr: the platform's dialog class
  const char* MenuName;   // nullptr: no menu bar
  const char* FontName;
  int16_t PointSize;
  int16_t X, Y, Width, Height;  // client area; X, Y relative to the owner's client area
  uint32_t Style;
  const ControlTemplate* Controls;  // in tab order
  int16_t ControlCount;
};

// A menu bar as one list: an MF_POPUP item opens a popup that holds the
// items after it up to the next popup; MF_SEPARATOR items have no command.
struct MenuItemTemplate {
  const char* Text;
  int16_t Id;
  uint16_t Flags;
};

struct MenuTemplate {
  const char* Name;
  const MenuItemTemplate* Items;
  int16_t ItemCount;
};

// Pixels as 0xAARRGGBB, row by row from the top.
struct IconTemplate {
  const char* Name;
  int16_t Width, Height;
  const uint32_t* Pixels;
};

// A key that gives a command in the windows made from a dialog template,
// as an accelerator table does.
struct KeyTemplate {
  const char* DialogName;
  uint16_t Key;  // VK_F1, or an upper-case letter
  bool Ctrl;     // with the Ctrl key held
  int16_t Id;    // the command it sends (WM_COMMAND)
};

// A program's resources. The arrays and what they point at must last for
// the whole run.
struct ResourceTable {
  const DialogTemplate* const* Dialogs;
  int DialogCount;
  const MenuTemplate* const* Menus;
  int MenuCount;
  const IconTemplate* const* Icons;
  int IconCount;
  // The picture every window of the program shows to the desktop (task bar,
  // window list); nullptr for none.
  const IconTemplate* WindowIcon;
  const KeyTemplate* Keys = nullptr;
  int KeyCount = 0;
};

// Makes table the one the lookups read; before the first window is made.
void InstallResources(const ResourceTable& table);
const ResourceTable& InstalledResources();

// nullptr when no resource of that name exists (or none were installed).
// Names match exactly.
const DialogTemplate* FindDialogTemplate(const char* name);
const MenuTemplate* FindMenuTemplate(const char* name);
const IconTemplate* FindIconTemplate(const char* name);
// The key of the dialog template, nullptr when it has none for it.
const KeyTemplate* FindKeyTemplate(const char* dialogName, uint16_t key, bool ctrl);
