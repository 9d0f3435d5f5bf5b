// The desktop the carousel shows on: its monitors as they are now, and the
// display mode each keeps as its own. The carousel's display is given one:
// the system's, or a test's.
#pragma once

#include <windows.h>

#include "app/monitors.h"

class TDesktop {
 public:
  virtual ~TDesktop() = default;

  // Every monitor of the desktop, the primary among them; empty when the
  // system cannot tell.
  virtual TMonitors Monitors() = 0;
  // Gives the monitor back the display mode the desktop keeps for it (the
  // one in the registry), as a full-screen program leaving it does.
  virtual void RestoreMode(const TMonitor& Monitor) = 0;
  // Switches the monitor to a mode of Size and BitsPerPixel (or the bits it
  // has, kBitsAsTheyAre) for as long as the program runs, as a full-screen
  // device does, not into the registry; false when the display has no such
  // mode.
  virtual bool SetMode(const TMonitor& Monitor, SIZE Size, int BitsPerPixel) = 0;
  static constexpr int kBitsAsTheyAre = 0;
};

// The desktop's monitors as one step of the carousel takes them (a frame's
// start, Alt+Enter, a move of the window): asked for when a rule of the step
// first needs them, and the same for every rule after, until the step itself
// changes the display (a device switched between the modes or made anew, a
// mode set or given back), when the next rule asks again. The list stays the
// same object; a monitor in it is valid until the next Changed.
class TDesktopLook {
 public:
  explicit TDesktopLook(TDesktop& Desktop) : FDesktop(Desktop) {}

  const TMonitors& Monitors() {
    if (FStale) {
      FMonitors = FDesktop.Monitors();
      FStale = false;
    }
    return FMonitors;
  }
  void Changed() { FStale = true; }

 private:
  TDesktop& FDesktop;
  TMonitors FMonitors;
  bool FStale = true;
};

// The desktop as the system has it.
TDesktop& SystemDesktop();

// The desktop the main form gives its display: the system's, unless a test
// puts its own in place.
extern TDesktop* CarouselDesktop;
