/*
 * Turns the WM_TIMER messages of a message-only window into OnTimer calls. The constructor makes
 * the window and starts the timer, HandleMessage hands its messages to Tick, and the destructor
 * undoes both.
 */
#include "platform/forms/timer.h"

#include "platform/forms/exception_report.h"

namespace {

constexpr TWindowClass kTimerWindowClass = {.Name = L"CarouselTimerWindow", .Purpose = "a timer"};
constexpr UINT_PTR kTimerId = 1;

}  // namespace

TTimer::TTimer(UINT IntervalMs)
    : FWindow(CreateBoundWindow(kTimerWindowClass, {.Parent = HWND_MESSAGE}, *this)),
      FInterval(IntervalMs) {
  // With an interval of 0 no timer is started and OnTimer is not raised by one.
  if (FInterval > 0) SetTimer(FWindow, kTimerId, FInterval, nullptr);
}

TTimer::~TTimer() {
  KillTimer(FWindow, kTimerId);
  DestroyBoundWindow(FWindow);
}

void TTimer::Tick() {
  // A handler that pumps messages (a message box) must not re-enter itself.
  if (FInHandler || !OnTimer) return;
  FInHandler = true;
  Guard([this] { OnTimer(this); });
  // Reached even when the handler throws, because Guard lets no exception out; otherwise every
  // later tick would be dropped.
  FInHandler = false;
}

LRESULT TTimer::HandleMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message == WM_TIMER && WParam == kTimerId) {
    Tick();
    return 0;
  }
  return DefWindowProcW(Window, Message, WParam, LParam);
}
