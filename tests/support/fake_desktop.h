// A desktop of monitors that a test lays out: while the scope lasts, the
// carousel sees these monitors (DesktopMonitors), and a mode it gives back
// to one (RestoreDesktopMode) is recorded, not made; then the desktop before
// it is back.
#pragma once

#include <string>
#include <vector>

#include "app/desktop.h"

class TFakeDesktop {
 public:
  explicit TFakeDesktop(TMonitors Laid);
  ~TFakeDesktop();
  TFakeDesktop(const TFakeDesktop&) = delete;
  TFakeDesktop& operator=(const TFakeDesktop&) = delete;

  // What the desktop is now; a test changes it as a display change would.
  TMonitors Monitors;
  // How often the carousel asked for them.
  int TimesAsked = 0;
  // The monitors whose own mode the carousel gave back, by device name.
  std::vector<std::wstring> ModesRestored;
  // The modes it set, by device name; refused while ModesRefused holds.
  struct TModeSet {
    std::wstring DeviceName;
    SIZE Size;
    int BitsPerPixel;
  };
  std::vector<TModeSet> ModesSet;
  bool ModesRefused = false;

 private:
  TFakeDesktop* FPrevious;
  TDesktopMonitors FPreviousMonitors;
  TRestoreDesktopMode FPreviousRestore;
  TSetDisplayMode FPreviousSet;
};

// A monitor of the fake desktop: Handle is any value the desktop tells
// monitors apart by; the work area is the whole area unless given.
TMonitor FakeMonitor(int Handle, const RECT& Area, bool Primary = false);
TMonitor FakeMonitor(int Handle, const RECT& Area, const RECT& WorkArea, bool Primary = false);
HMONITOR FakeMonitorHandle(int Handle);
