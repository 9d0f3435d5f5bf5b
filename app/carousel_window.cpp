#include "app/carousel_window.h"

#include "app/window_placement.h"

namespace {

std::optional<MONITORINFO> MonitorInfo(HMONITOR Monitor) {
  MONITORINFO Info{};
  Info.cbSize = sizeof(Info);
  if (!GetMonitorInfoW(Monitor, &Info)) return std::nullopt;
  return Info;
}

std::optional<RECT> SystemWorkAreaNear(POINT Point) {
  const auto Monitor = MonitorInfo(MonitorFromPoint(Point, MONITOR_DEFAULTTONEAREST));
  if (!Monitor) return std::nullopt;
  return Monitor->rcWork;
}

RECT ClientOnScreen(HWND Window) {
  RECT Client{};
  GetClientRect(Window, &Client);
  POINT Origin{0, 0};
  ClientToScreen(Window, &Origin);
  return {Origin.x, Origin.y, Origin.x + Client.right, Origin.y + Client.bottom};
}

bool SameRect(const RECT& A, const RECT& B) {
  return A.left == B.left && A.top == B.top && A.right == B.right && A.bottom == B.bottom;
}

void MoveTo(HWND Window, const RECT& Rect) {
  SetWindowPos(Window, nullptr, Rect.left, Rect.top, Rect.right - Rect.left, Rect.bottom - Rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

TWorkAreaNear WorkAreaNear = &SystemWorkAreaNear;

void FitWindowed(TForm& Form, SIZE Client, POINT Wanted) {
  const auto WorkArea = WorkAreaNear(Wanted);
  if (!WorkArea) return;
  // A frame the system cannot measure is taken as one that does not fit.
  const SIZE Framed = Form.OuterSizeFor(bsSingle, Client).value_or(SIZE{LONG_MAX, LONG_MAX});
  const TWindowedLayout Layout = WindowedLayout(Client, Framed, Wanted, *WorkArea);
  Form.SetBorderStyle(Layout.Framed ? bsSingle : bsNone);
  MoveTo(Form.Handle(), Layout.Window);
}

void FitFullScreen(TForm& Form) {
  const HWND Window = Form.Handle();
  const auto Monitor = MonitorInfo(MonitorFromWindow(Window, MONITOR_DEFAULTTONEAREST));
  if (!Monitor || SameRect(ClientOnScreen(Window), Monitor->rcMonitor)) return;
  Form.SetBorderStyle(bsNone);
  MoveTo(Window, Monitor->rcMonitor);
}

std::optional<POINT> FramedWindowPlace(const TForm& Form) {
  const HWND Window = Form.Handle();
  RECT Rect{};
  if (Form.BorderStyle() != bsSingle || IsIconic(Window) || !GetWindowRect(Window, &Rect))
    return std::nullopt;
  return POINT{Rect.left, Rect.top};
}
