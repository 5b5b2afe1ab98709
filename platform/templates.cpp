// SPDX-License-Identifier: MIT
// The resources the program installed, looked up by name.
#include "platform/templates.h"

#include <cstring>

namespace {

// Holds the one resource table of the program and searches its lists by exact name; the zero
// counts make lookups before InstallResources return nullptr.
ResourceTable Installed{nullptr, 0, nullptr, 0, nullptr, 0, nullptr};

template <class Resource>
const Resource* FindByName(const Resource* const* list, int count, const char* name) {
  // A null name is an ordinary case: a dialog without a menu bar passes its null MenuName here.
  if (name == nullptr) return nullptr;
  for (int i = 0; i < count; ++i)
    if (std::strcmp(list[i]->Name, name) == 0) return list[i];
  return nullptr;
}

}  // namespace

// Copies the pointers and counts, not the arrays behind them. A second call replaces the whole
// table.
void InstallResources(const ResourceTable& table) { Installed = table; }

const ResourceTable& InstalledResources() { return Installed; }

const DialogTemplate* FindDialogTemplate(const char* name) {
  return FindByName(Installed.Dialogs, Installed.DialogCount, name);
}

const MenuTemplate* FindMenuTemplate(const char* name) {
  return FindByName(Installed.Menus, Installed.MenuCount, name);
}

const IconTemplate* FindIconTemplate(const char* name) {
  return FindByName(Installed.Icons, Installed.IconCount, name);
}

const KeyTemplate* FindKeyTemplate(const char* dialogName, uint16_t key, bool ctrl) {
  if (dialogName == nullptr) return nullptr;
  for (int i = 0; i < Installed.KeyCount; ++i) {
    const KeyTemplate& k = Installed.Keys[i];
    if (k.Key == key && k.Ctrl == ctrl && std::strcmp(k.DialogName, dialogName) == 0) return &k;
  }
  return nullptr;
}
