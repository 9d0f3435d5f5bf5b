// A window's frame at the DPI of the screen it is on, for a DPI-aware
// program: the DPI functions of Windows 10 where the system has them, the
// older system-wide ones before that.
#pragma once

#include <optional>

#include <windows.h>

// The window's DPI: GetDpiForWindow where the system has it, else the
// screen's DPI (GetDeviceCaps(LOGPIXELSX) of the screen DC).
UINT WindowDpi(HWND Window);

// The outer rectangle of a window of Style and ExStyle (and a menu bar when
// HasMenu) around a client area of Client at (0, 0), at Dpi: its left and
// top are those of the frame, negative or 0. AdjustWindowRectExForDpi where
// the system has it, AdjustWindowRectEx (the system DPI's frame) before
// that. Empty when the system refuses.
std::optional<RECT> FrameAroundClient(SIZE Client, DWORD Style, DWORD ExStyle, bool HasMenu,
                                      UINT Dpi);

// The outer size of that window.
std::optional<SIZE> FrameSizeForClient(SIZE Client, DWORD Style, DWORD ExStyle, bool HasMenu,
                                       UINT Dpi);
