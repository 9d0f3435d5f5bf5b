// Where a window's client area lies on the screen.
#pragma once

#include <windows.h>

// The client area in screen coordinates: what the picture covers.
RECT ClientOnScreen(HWND Window);
