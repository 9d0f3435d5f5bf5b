// The carousel's window in each display mode. A Direct3D runtime styles,
// sizes, hides and shows its window its own way, or not at all: what the
// picture needs of the window, the form gives it here.
#pragma once

#include <optional>

#include <windows.h>

#include "app/monitors.h"
#include "platform/forms/form.h"

// In a window: a fixed frame around a client area of Client at the window's
// DPI, placed on the desktop's monitors by WindowedLayout (window_placement.h)
// with the framed window wanted at Wanted; without a frame where the framed
// window would not fit. A minimised window stays minimised, and is restored
// to that place. Left as it is when the desktop tells of no monitor.
void FitWindowed(TForm& Form, SIZE Client, POINT Wanted);

// Full screen: the client area covers Monitor, the area of the monitor the
// device's adapter drives. The runtimes seen make it so themselves; the
// window is touched only when they did not. Either way the form says it has
// no frame (bsNone).
void FitFullScreen(TForm& Form, const RECT& Monitor);

// Where the framed window's top-left corner lies now (minimised, where it
// will be restored to): the place to put it back at. None for a window
// without a frame, placed where the program put it, not the user.
std::optional<POINT> FramedWindowPlace(const TForm& Form);

// The monitor holding most of the window (minimised, of where it will be
// restored to), or the nearest; null when the desktop tells of none.
const TMonitor* MonitorOfWindow(const TForm& Form, const TMonitors& Monitors);
