// Holds keys down in this thread's keyboard state, as GetKeyState reads it.
#pragma once

#include <vector>

#include <windows.h>

class THeldKeys {
 public:
  explicit THeldKeys(const std::vector<BYTE>& Keys) {
    GetKeyboardState(FSaved);
    BYTE State[256] = {};
    for (BYTE Key : Keys) State[Key] = 0x80;
    SetKeyboardState(State);
  }
  ~THeldKeys() { SetKeyboardState(FSaved); }
  THeldKeys(const THeldKeys&) = delete;
  THeldKeys& operator=(const THeldKeys&) = delete;

 private:
  BYTE FSaved[256] = {};
};
