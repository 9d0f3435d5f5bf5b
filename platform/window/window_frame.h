// A window's frame at the DPI of the screen it is on, for a DPI-aware
// program: the DPI functions of Windows 10 where the system has them, the
// older system-wide ones before that.
#pragma once

#include <cstdint>
#include <optional>

#include <windows.h>

// The window's DPI: GetDpiForWindow where the system has it, else the
// screen's DPI (GetDeviceCaps(LOGPIXELSX) of the screen DC).
UINT WindowDpi(HWND Window);

// Whether a window has a menu bar below its caption.
enum class TMenuBar : std::uint8_t { None, Present };

// The window's own: a menu bar when it has a menu.
TMenuBar MenuBarOf(HWND Window);

// The outer rectangle of a window of Style and ExStyle (and a menu bar where
// MenuBar says so) around a client area of Client at (0, 0), at Dpi: its left and
// top are those of the frame, negative or 0. AdjustWindowRectExForDpi where
// the system has it, AdjustWindowRectEx (the system DPI's frame) before
// that. Empty when the system refuses.
std::optional<RECT> FrameAroundClient(SIZE Client, DWORD Style, DWORD ExStyle, TMenuBar MenuBar,
                                      UINT Dpi);

// The outer size of that window.
std::optional<SIZE> FrameSizeForClient(SIZE Client, DWORD Style, DWORD ExStyle, TMenuBar MenuBar,
                                       UINT Dpi);
