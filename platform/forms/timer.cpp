#include "platform/forms/timer.h"

#include "platform/forms/exception_report.h"

namespace {

constexpr TWindowClass kTimerWindowClass = {.Name = L"CarouselTimerWindow", .Purpose = "a timer"};
constexpr UINT_PTR kTimerId = 1;

}  // namespace

TTimer::TTimer(UINT IntervalMs)
    : FWindow(CreateBoundWindow(kTimerWindowClass, {.Parent = HWND_MESSAGE}, *this)),
      FInterval(IntervalMs) {
  Rearm();
}

TTimer::~TTimer() {
  KillTimer(FWindow, kTimerId);
  DestroyBoundWindow(FWindow);
}

void TTimer::SetEnabled(bool Enabled) {
  FEnabled = Enabled;
  Rearm();
}

void TTimer::Rearm() {
  KillTimer(FWindow, kTimerId);
  if (FEnabled && FInterval > 0) SetTimer(FWindow, kTimerId, FInterval, nullptr);
}

void TTimer::Tick() {
  // A handler that pumps messages (a message box) must not re-enter itself.
  if (FInHandler || !OnTimer) return;
  FInHandler = true;
  Guard([this] { OnTimer(this); });
  FInHandler = false;
}

LRESULT TTimer::HandleMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message == WM_TIMER && WParam == kTimerId) {
    Tick();
    return 0;
  }
  return DefWindowProcW(Window, Message, WParam, LParam);
}
