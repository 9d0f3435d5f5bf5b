#include "app/window_placement.h"

#include <algorithm>

namespace {

LONG CentredStart(LONG Size, LONG AreaStart, LONG AreaEnd) {
  return AreaStart + std::max<LONG>(0, (AreaEnd - AreaStart - Size) / 2);
}

bool Contains(const RECT& Outer, const RECT& Inner) {
  return Inner.left >= Outer.left && Inner.top >= Outer.top && Inner.right <= Outer.right &&
         Inner.bottom <= Outer.bottom;
}

}  // namespace

RECT PlacedOnWorkArea(const RECT& Window, POINT Wanted, const RECT& WorkArea) {
  const LONG Width = Window.right - Window.left;
  const LONG Height = Window.bottom - Window.top;
  const RECT AtWanted{Wanted.x, Wanted.y, Wanted.x + Width, Wanted.y + Height};
  if (Contains(WorkArea, AtWanted)) return AtWanted;
  const LONG Left = CentredStart(Width, WorkArea.left, WorkArea.right);
  const LONG Top = CentredStart(Height, WorkArea.top, WorkArea.bottom);
  return {Left, Top, Left + Width, Top + Height};
}

void PlaceOnWorkArea(HWND Window, POINT Wanted) {
  RECT Frame;
  if (!GetWindowRect(Window, &Frame)) return;
  MONITORINFO Monitor{};
  Monitor.cbSize = sizeof(Monitor);
  if (!GetMonitorInfoW(MonitorFromPoint(Wanted, MONITOR_DEFAULTTONEAREST), &Monitor)) return;
  const RECT Placed = PlacedOnWorkArea(Frame, Wanted, Monitor.rcWork);
  SetWindowPos(Window, nullptr, Placed.left, Placed.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
