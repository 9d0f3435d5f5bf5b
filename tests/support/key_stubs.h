// Stand-ins for GetAsyncKeyState, for RenderFrame driven without a keyboard.
#pragma once

#include <windows.h>

// No key has been pressed since it was last asked about.
inline SHORT WINAPI NoKeyPressed(int) { return 0; }
