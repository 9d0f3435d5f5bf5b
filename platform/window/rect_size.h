// The size of a rectangle on the screen.
#pragma once

#include <windows.h>

inline SIZE SizeOf(const RECT& Rect) { return {Rect.right - Rect.left, Rect.bottom - Rect.top}; }
