// What the desktop looked like when the program started, and what the
// loader makes of its colour depth.
#pragma once

#include <windows.h>

// True for a desktop of 8 bits per pixel or fewer: too few colours for a
// JPEG colour picture, which is then reduced to 236 colours.
bool IsFewColourDepth(int BitsPerPixel);

// True when Screen, a device context of the screen, has few colours; false
// without one, as its depth is then unknown.
bool ScreenHasFewColours(HDC Screen);

// True when the desktop had few colours at program start (asked once then).
bool DesktopHadFewColours();
