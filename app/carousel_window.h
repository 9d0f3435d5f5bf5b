// The carousel's window in each display mode. A Direct3D runtime styles,
// sizes, hides and shows its window its own way, or not at all: what the
// picture needs of the window, the form gives it here. Each is given the
// desktop's monitors as its caller found them.
#pragma once

#include <optional>

#include <windows.h>

#include "app/monitors.h"
#include "platform/forms/form.h"

// In a window: a fixed frame around a client area of Client at the window's
// DPI, placed on Monitors by WindowedLayout (window_placement.h) where Wanted
// is the window as the user left it; without a frame where the framed window
// would not fit, and then still movable by the user. A minimised window
// stays minimised, and is restored to that place. Gives the place it put the
// window at (PlaceOfTheWindow's); none, the window left as it is, when the
// desktop tells of no monitor.
std::optional<RECT> FitWindowed(TForm& Form, SIZE Client, const RECT& Wanted,
                                const TMonitors& Monitors);

// Whether FitWindowed would put the window framed at Wanted itself: the
// picture there lies wholly on the monitors' work areas.
bool FramedThere(const TForm& Form, SIZE Client, const RECT& Wanted, const TMonitors& Monitors);

// Full screen: the client area covers Monitor, the area of the monitor the
// device's adapter drives. The runtimes seen make it so themselves; the
// window is touched only when they did not. Either way the form says it has
// no frame (bsNone), and the user does not move it.
void FitFullScreen(TForm& Form, const RECT& Monitor, const TMonitors& Monitors);

// Where the window lies now as a place to put it back at: the framed
// window's rectangle, for a window without a frame the one its frame would
// have around the picture. None for a minimised window, a full-screen one
// (which the user does not move) or one the system cannot measure.
std::optional<RECT> PlaceOfTheWindow(const TForm& Form);

// The monitor holding most of the window (minimised, of where it will be
// restored to), or the nearest; null when the desktop tells of none.
const TMonitor* MonitorOfWindow(const TForm& Form, const TMonitors& Monitors);
