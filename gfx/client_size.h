// Window sizing for windowed devices.
#pragma once

#include <cstdint>

#include <windows.h>

// Gives Window a client area of Width x Height at its DPI, keeping its
// position. Leaves the window alone when its style or frame cannot be
// found out.
void SetClientSize(HWND Window, std::int32_t Width, std::int32_t Height);
