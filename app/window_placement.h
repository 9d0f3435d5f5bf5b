// Where the windowed carousel goes on the desktop's monitors, and whether it
// keeps its frame there: plain geometry, no window is touched.
#pragma once

#include <optional>

#include <windows.h>

#include "app/monitors.h"

struct TWindowedLayout {
  bool Framed;  // a fixed frame around the picture; else none at all
  RECT Window;  // the outer rectangle on the screen
};

// A picture of Client size in a fixed frame, Frame being the framed window
// around a client area at (0, 0) (TForm::FrameAround; none when it cannot be
// measured, which no monitor then holds), wanted where the window Wanted is
// (as the user left it, or at first the form's own), its top-left corner
// that of the framed window:
// - there, framed, where the picture there lies wholly on the monitors' work
//   areas, one monitor's or several side by side;
// - else on the monitor holding most of Wanted (or the nearest), as at
//   start-up: framed and centred on its work area where that holds the
//   framed window, else without a frame, centred (at its top-left corner
//   when the work area is smaller), so that all of the picture shows. It is
//   the monitor full screen goes to from that window.
// None when there is no monitor.
std::optional<TWindowedLayout> WindowedLayout(SIZE Client, const std::optional<RECT>& Frame,
                                              const RECT& Wanted, const TMonitors& Monitors);
