// This thread's messages handled as the application's loop handles them
// (translated, then dispatched), for a test that waits on its windows, its
// timers or its keys without running the loop.
#pragma once

#include <functional>

#include <windows.h>

// Every message waiting now; none is waited for. Not for a thread whose
// timer's handler takes longer than its interval: a tick is always due then.
inline void DrainMessages() {
  MSG Message;
  while (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&Message);
    DispatchMessageW(&Message);
  }
}

// The messages as they come, until Done or Milliseconds have passed, waiting
// for the next one between them. Whether Done holds at the end.
inline bool PumpUntil(const std::function<bool()>& Done, DWORD Milliseconds) {
  const DWORD GiveUpAt = GetTickCount() + Milliseconds;
  MSG Message;
  while (!Done()) {
    const auto Left = static_cast<LONG>(GiveUpAt - GetTickCount());
    if (Left <= 0) break;
    if (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&Message);
      DispatchMessageW(&Message);
    } else {
      // A timer falls due without a message to wake on: look again soon.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(Left < 10 ? Left : 10),
                                QS_ALLINPUT);
    }
  }
  return Done();
}

// The messages of the next Milliseconds, as the loop would handle them:
// timers ticking meanwhile.
inline void PumpFor(DWORD Milliseconds) {
  PumpUntil([] { return false; }, Milliseconds);
}
