// The carousel's window in each display mode. A Direct3D runtime styles,
// sizes, hides and shows its window its own way, or not at all: what the
// picture needs of the window, the form gives it here.
#pragma once

#include <optional>

#include <windows.h>

#include "platform/forms/form.h"

// In a window: a fixed frame around a client area of Client at the window's
// DPI, placed on the work area of the monitor nearest to Wanted, at Wanted
// where the framed window lies wholly on it there (window_placement.h);
// without a frame where the framed window would not fit that work area. A
// minimised window stays minimised, and is restored to that place.
void FitWindowed(TForm& Form, SIZE Client, POINT Wanted);

// Full screen: the client area covers the monitor the device's adapter
// drives. The runtimes seen make it so themselves; the window is touched only
// when they did not.
void FitFullScreen(TForm& Form);

// Where the framed window's top-left corner lies now (minimised, where it
// will be restored to): the place to put it back at. None for a window
// without a frame, placed where the program put it, not the user.
std::optional<POINT> FramedWindowPlace(const TForm& Form);

// The work area of the monitor nearest to a point; the system's unless a
// test puts its own in place. None when the system cannot tell.
using TWorkAreaNear = std::optional<RECT> (*)(POINT Point);
extern TWorkAreaNear WorkAreaNear;
