// BOOL arguments and fields that are true are written with all bits set.
#pragma once

#include <windows.h>

inline constexpr BOOL kWin32True = -1;  // 0xFFFFFFFF
