// A timer whose ticks arrive as messages of the main thread, from the moment
// it exists until it is destroyed, at an interval fixed then; one handler
// call at a time, and ticks that fall due while the handler runs are
// dropped, not queued.
#pragma once

#include <functional>

#include <windows.h>

#include "platform/forms/bound_window.h"
#include "platform/forms/component.h"

class TTimer : public TComponent, private TMessageTarget {
 public:
  using TNotifyEvent = std::function<void(TComponent* Sender)>;

  explicit TTimer(UINT IntervalMs = 1000);
  ~TTimer() override;

  UINT Interval() const { return FInterval; }

  TNotifyEvent OnTimer;

 private:
  LRESULT HandleMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) override;
  void Tick();

  HWND FWindow;  // message-only window that receives WM_TIMER
  const UINT FInterval;
  bool FInHandler = false;
};
