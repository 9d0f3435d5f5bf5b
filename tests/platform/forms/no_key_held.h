// Starts a test that types through the input queue with no key held. A
// program that ends on a key's press (a message box dismissed with Return,
// and the program with it) never sees that key's release, so the system's key
// state keeps it down until Wine next compares that state with the X
// server's, when one of its windows gets the keyboard. Should that come only
// after a test has queued its keys, a typed press of the held key is queued
// as an auto-repeat, and a held modifier is added to every key.
#pragma once

#include <vector>

#include <windows.h>

#include "tests/support/message_pump.h"

inline bool IsMouseButton(int Key) {
  return Key == VK_LBUTTON || Key == VK_RBUTTON || Key == VK_MBUTTON || Key == VK_XBUTTON1 ||
         Key == VK_XBUTTON2;
}

// The keys held down as the system or this thread sees them.
inline std::vector<WORD> KeysHeld() {
  std::vector<WORD> Held;
  for (int Key = 1; Key < 255; ++Key) {
    if (IsMouseButton(Key)) continue;
    if (GetAsyncKeyState(Key) < 0 || GetKeyState(Key) < 0) Held.push_back(static_cast<WORD>(Key));
  }
  return Held;
}

// Releases through the input queue, as the keyboard would.
inline void InjectReleases(const std::vector<WORD>& Keys) {
  std::vector<INPUT> Inputs;
  for (WORD Key : Keys) {
    INPUT Input{};
    Input.type = INPUT_KEYBOARD;
    Input.ki.wVk = Key;
    Input.ki.dwFlags = KEYEVENTF_KEYUP;
    Inputs.push_back(Input);
  }
  if (!Inputs.empty()) SendInput(static_cast<UINT>(Inputs.size()), Inputs.data(), sizeof(INPUT));
}

// This thread's own key state without a key down; toggles are kept.
inline void ForgetKeysDownInThisThread() {
  BYTE State[256] = {};
  GetKeyboardState(State);
  for (int Key = 1; Key < 255; ++Key) {
    if (!IsMouseButton(Key)) State[Key] &= static_cast<BYTE>(~0x80);
  }
  SetKeyboardState(State);
}

// Releases every key held and waits (a few seconds at most) until neither the
// system nor this thread sees one held; false when one still is. For the
// start of a test, before it has a window that releases would reach.
inline bool ReleaseEveryKey() {
  InjectReleases(KeysHeld());
  ForgetKeysDownInThisThread();
  return PumpUntil([] { return KeysHeld().empty(); }, 5000);
}
