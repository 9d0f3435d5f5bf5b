// The desktop's monitors as plain geometry: which one holds a window, and
// whether a rectangle lies on their work areas. No window or monitor is
// asked here (desktop.h does that).
#pragma once

#include <string>
#include <vector>

#include <windows.h>

struct TMonitor {
  HMONITOR Handle;
  RECT Area;      // on the virtual screen, whose origin is the primary monitor's top-left
  RECT WorkArea;  // less the taskbar and other docked bars
  bool Primary;
  std::wstring DeviceName;  // the display device showing it, "\\.\DISPLAY1"
};
using TMonitors = std::vector<TMonitor>;

// The monitor holding the largest part of Rect, the first of equals; where
// none holds any of it, the nearest. Null only when there are none.
const TMonitor* MonitorHolding(const TMonitors& Monitors, const RECT& Rect);

// The monitor of that handle, null when the desktop has none: a handle the
// system gave a moment ago (handles may change when the monitors do).
const TMonitor* MonitorOf(const TMonitors& Monitors, HMONITOR Handle);

// The monitor its display device shows, null when the desktop no longer has it.
const TMonitor* MonitorNamed(const TMonitors& Monitors, const std::wstring& DeviceName);

// The same monitors where each lies and what it leaves to windows; their
// handles may be new.
bool SameLayout(const TMonitors& A, const TMonitors& B);

// A monitor as the desktop had it, with the desktop's monitors then: found
// again only while the desktop has the same monitors. A desktop that took a
// monitor away or added one (and may have handed a name on to another, as
// Wine gives the first monitor's to the one left) no longer has it.
struct TKnownMonitor {
  std::wstring DeviceName;          // none known when empty
  std::vector<std::wstring> Among;  // every monitor's device name then, the primary's first
};
TKnownMonitor Know(const TMonitor* Monitor, const TMonitors& Monitors);
// Null when none was known, or the desktop has other monitors now.
const TMonitor* Find(const TMonitors& Monitors, const TKnownMonitor& Known);

// Whether every pixel of Rect lies on the work area of one monitor or
// another, so a rectangle across two side by side lies on them.
bool LiesOnWorkAreas(const RECT& Rect, const TMonitors& Monitors);
