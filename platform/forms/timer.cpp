#include "platform/forms/timer.h"

#include "platform/forms/exception_report.h"

namespace {

constexpr wchar_t kTimerWindowClass[] = L"CarouselTimerWindow";
constexpr UINT_PTR kTimerId = 1;

void RegisterTimerWindowClass(WNDPROC Proc) {
  static const bool Registered = [Proc] {
    WNDCLASSEXW WindowClass{};
    WindowClass.cbSize = sizeof(WindowClass);
    WindowClass.lpfnWndProc = Proc;
    WindowClass.hInstance = GetModuleHandleW(nullptr);
    WindowClass.lpszClassName = kTimerWindowClass;
    return RegisterClassExW(&WindowClass) != 0;
  }();
  (void)Registered;
}

}  // namespace

TTimer::TTimer(UINT IntervalMs) : FInterval(IntervalMs) {
  RegisterTimerWindowClass(&TTimer::WindowProc);
  FWindow = CreateWindowExW(0, kTimerWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(FWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  Rearm();
}

TTimer::~TTimer() {
  if (FWindow) {
    KillTimer(FWindow, kTimerId);
    SetWindowLongPtrW(FWindow, GWLP_USERDATA, 0);
    DestroyWindow(FWindow);
  }
}

void TTimer::SetInterval(UINT IntervalMs) {
  FInterval = IntervalMs;
  Rearm();
}

void TTimer::SetEnabled(bool Enabled) {
  FEnabled = Enabled;
  Rearm();
}

void TTimer::Rearm() {
  if (!FWindow) return;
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

LRESULT CALLBACK TTimer::WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  auto* Timer = reinterpret_cast<TTimer*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
  if (Message == WM_TIMER && Timer && WParam == kTimerId) {
    Timer->Tick();
    return 0;
  }
  return DefWindowProcW(Window, Message, WParam, LParam);
}
