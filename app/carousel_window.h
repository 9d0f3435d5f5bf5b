// The carousel's window in each display mode. A Direct3D runtime styles and
// sizes its window its own way, or not at all: what the picture needs of the
// window, the form gives it here.
#pragma once

#include <windows.h>

#include "platform/forms/form.h"

// In a window: a fixed frame around a client area of Client at the window's
// DPI, placed on the work area of the monitor nearest to Wanted (where the
// form's description puts it); without a frame where the framed window would
// not fit that work area wholly (window_placement.h).
void FitWindowed(TForm& Form, SIZE Client, POINT Wanted);

// Full screen: the client area covers the window's monitor. The runtimes
// seen make it so themselves; the window is touched only when they did not.
void FitFullScreen(TForm& Form);
