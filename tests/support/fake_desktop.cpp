/*
 * Stands in for the machine's monitors during a test: a TFakeDesktop puts itself in
 * CarouselDesktop when made and puts the previous value back when destroyed. Layout is the state
 * its methods share: Monitors answers from it, SetMode and RestoreMode resize its entries, and
 * Change replaces it whole, then moves the calling thread's real windows to suit unless told not
 * to. Monitors are matched by device name, not by handle.
 */
#include "tests/support/fake_desktop.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/window/rect_size.h"

namespace {

bool SameName(const TMonitor& A, const TMonitor& B) { return A.DeviceName == B.DeviceName; }

// The result points into Monitors, so it lasts only as long as that vector is unchanged; nullptr
// means the monitor is gone.
const TMonitor* Find(const TMonitors& Monitors, const TMonitor& Like) {
  const auto It = std::find_if(Monitors.begin(), Monitors.end(),
                               [&](const TMonitor& Monitor) { return SameName(Monitor, Like); });
  return It == Monitors.end() ? nullptr : &*It;
}

// The outer max lets the area's start win when the window is too large. In an area from 0 to 1920,
// a start of 1800 with size 400 gives 1520; with size 2000 the min gives -80 and the max brings it
// back to 0.
LONG PushedInto(LONG Start, LONG Size, LONG AreaStart, LONG AreaEnd) {
  return std::max(AreaStart, std::min(Start, AreaEnd - Size));
}

// Where Windows puts a window of Rect once the display went from Before to
// Now; where its monitor is there as it was, it stays.
RECT MovedAsWindowsMoves(RECT Rect, const TMonitors& Before, const TMonitors& Now) {
  const auto Primary =
      std::find_if(Now.begin(), Now.end(), [](const TMonitor& Monitor) { return Monitor.Primary; });
  // The monitor of the window's top-left corner before the change.
  const POINT Corner{Rect.left, Rect.top};
  const auto Was = std::find_if(Before.begin(), Before.end(), [&](const TMonitor& Monitor) {
    return PtInRect(&Monitor.Area, Corner) != FALSE;
  });
  if (Primary == Now.end() || Was == Before.end()) return Rect;
  const TMonitor* On = Find(Now, *Was);
  // Only Area is compared, so a change of the work area alone moves nothing.
  if (On && EqualRect(&On->Area, &Was->Area)) return Rect;
  if (!On) {
    // Taken away: the same offset on the primary monitor.
    OffsetRect(&Rect, Primary->Area.left - Was->Area.left, Primary->Area.top - Was->Area.top);
    On = &*Primary;
  }
  const SIZE Size = SizeOf(Rect);
  const RECT& Work = On->WorkArea;
  const LONG Left = PushedInto(Rect.left, Size.cx, Work.left, Work.right);
  const LONG Top = PushedInto(Rect.top, Size.cy, Work.top, Work.bottom);
  return {Left, Top, Left + Size.cx, Top + Size.cy};
}

BOOL CALLBACK AddWindow(HWND Window, LPARAM List) {
  reinterpret_cast<std::vector<HWND>*>(List)->push_back(Window);
  return TRUE;
}

}  // namespace

// Desktops may nest, but must be destroyed in reverse order, or CarouselDesktop is left pointing
// at one already gone.
TFakeDesktop::TFakeDesktop(TMonitors Laid)
    : Layout(std::move(Laid)), FPrevious(std::exchange(CarouselDesktop, this)) {}

TFakeDesktop::~TFakeDesktop() { CarouselDesktop = FPrevious; }

TMonitors TFakeDesktop::Monitors() {
  ++TimesAsked;
  // While the count lasts, each call uses up one empty answer; the call still counts in
  // TimesAsked.
  if (UntoldAnswers > 0) {
    --UntoldAnswers;
    return {};
  }
  return Layout;
}

// A mode made gives the monitor its size, from its top-left corner.
void TFakeDesktop::Resize(const std::wstring& DeviceName, SIZE Size) {
  for (TMonitor& Now : Layout) {
    if (Now.DeviceName != DeviceName) continue;
    Now.Area = {Now.Area.left, Now.Area.top, Now.Area.left + Size.cx, Now.Area.top + Size.cy};
    Now.WorkArea = Now.Area;
  }
}

void TFakeDesktop::RestoreMode(const TMonitor& Monitor) {
  ModesRestored.push_back(Monitor.DeviceName);
  if (const auto Own = OwnModes.find(Monitor.DeviceName); Own != OwnModes.end())
    Resize(Monitor.DeviceName, Own->second);
}

bool TFakeDesktop::SetMode(const TMonitor& Monitor, SIZE Size, int BitsPerPixel) {
  // Logged before the refusal, so refused attempts are in ModesSet too.
  ModesSet.push_back({Monitor.DeviceName, Size, BitsPerPixel});
  if (ModesRefused) return false;
  // SetModesLeave, when set, overrides the size asked for, yet the call still reports success.
  Resize(Monitor.DeviceName, SetModesLeave.value_or(Size));
  return true;
}

void TFakeDesktop::Change(TMonitors Now, TWindowMoves Moves) {
  // Layout is replaced before any window moves, so window procedures that SetWindowPos calls into
  // already see the new monitors.
  const TMonitors Before = std::exchange(Layout, std::move(Now));
  if (Moves == TWindowMoves::None) return;
  std::vector<HWND> Windows;
  EnumThreadWindows(GetCurrentThreadId(), &AddWindow, reinterpret_cast<LPARAM>(&Windows));
  for (const HWND Window : Windows) {
    if (!IsWindowVisible(Window) || IsIconic(Window)) continue;
    RECT Rect{};
    GetWindowRect(Window, &Rect);
    const RECT Moved = MovedAsWindowsMoves(Rect, Before, Layout);
    if (!EqualRect(&Moved, &Rect))
      SetWindowPos(Window, nullptr, Moved.left, Moved.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

HMONITOR FakeMonitorHandle(int Handle) {
  return reinterpret_cast<HMONITOR>(static_cast<std::uintptr_t>(0x1000 + Handle));
}

TMonitor FakeMonitor(int Handle, const RECT& Area, const RECT& WorkArea, bool Primary) {
  return {.Handle = FakeMonitorHandle(Handle),
          .Area = Area,
          .WorkArea = WorkArea,
          .Primary = Primary,
          .DeviceName = L"\\\\.\\DISPLAY" + std::to_wstring(Handle)};
}

TMonitor FakeMonitor(int Handle, const RECT& Area, bool Primary) {
  return FakeMonitor(Handle, Area, Area, Primary);
}

TMonitor Named(TMonitor Monitor, int NameOf) {
  Monitor.DeviceName = L"\\\\.\\DISPLAY" + std::to_wstring(NameOf);
  return Monitor;
}
