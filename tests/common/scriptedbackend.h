// SPDX-License-Identifier: MIT
#pragma once
// A test backend that plays a queue of user actions: each Pump() runs the
// next one, and an empty queue ends the input as the end of a script does.
// Tests derive from it for their name and the notices they record.
#include <deque>
#include <functional>

#include "platform/backend.h"

class ScriptedBackend : public Backend {
 public:
  std::deque<std::function<void()>> Actions;

  bool Pump() override {
    if (Actions.empty()) return false;
    auto action = Actions.front();
    Actions.pop_front();
    action();
    return true;
  }
};
