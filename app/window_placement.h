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
// measured, which no monitor then holds), wanted with the framed window's
// top-left corner at Wanted:
// - there, framed, where the picture there lies wholly on the monitors' work
//   areas, one monitor's or several side by side;
// - else on the monitor of that corner (or the nearest), as at start-up:
//   framed and centred on its work area where that holds the framed window,
//   else without a frame, centred (at its top-left corner when the work area
//   is smaller), so that all of the picture shows. The form's place is a
//   corner too: the first window goes where a first full screen would.
// None when there is no monitor.
std::optional<TWindowedLayout> WindowedLayout(SIZE Client, const std::optional<RECT>& Frame,
                                              POINT Wanted, const TMonitors& Monitors);
