// The carousel's window as each mode should leave it, judged on the screen
// against the monitor or work area it is on: shown in front, framed at a
// place, the picture alone centred, or covering the monitor full screen.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

// Both rectangles in the message when they differ.
testing::AssertionResult Same(const RECT& Seen, const RECT& Wanted);

// The top-left corner of Size centred on Area.
POINT CentredOn(const RECT& Area, SIZE Size);

// The outer size of the carousel's framed window: the fixed frame around the picture.
SIZE FramedSize();

void ExpectShownInFrontWithTheKeyboard(HWND Window);

// The fixed frame, and nothing of a full-screen window left.
void ExpectTheFixedFrame(HWND Window);

// In the window, framed, its top-left corner at TopLeft.
void ExpectFramedAt(HWND Window, POINT TopLeft);

// In the window where the framed one does not fit WorkArea: the picture
// alone, no frame, centred there; nothing of full screen (topmost) left.
void ExpectBorderlessCentredOn(HWND Window, const RECT& WorkArea);

// Full screen: a window without a frame whose client area is Monitor.
void ExpectFullScreenOn(HWND Window, const RECT& Monitor);
