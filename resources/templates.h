// SPDX-License-Identifier: MIT
#pragma once
// The program's resources as data: dialog templates, the menu bar and the
// icon, looked up by their upper-case names. Places and sizes are in dialog
// units (a quarter of the font's average character width, an eighth of its
// height). Style bits are those of platform/platform.h. Every backend draws
// from these tables.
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

// nullptr when no resource of that name exists. Names match exactly.
const DialogTemplate* FindDialogTemplate(const char* name);
const MenuTemplate* FindMenuTemplate(const char* name);
const IconTemplate* FindIconTemplate(const char* name);

// Every dialog template, for checks over all of them.
const DialogTemplate* const* AllDialogTemplates(int& count);
