// Stand-ins for GetAsyncKeyState, for RenderFrame driven without a keyboard.
#pragma once

#include <windows.h>

// No key has been pressed since it was last asked about.
inline SHORT WINAPI NoKeyPressed(int) { return 0; }

// Every key is down right now but none was pressed since it was last asked
// about: the high bit alone.
inline SHORT WINAPI KeyHeldNotPressed(int) { return static_cast<SHORT>(0x8000); }
