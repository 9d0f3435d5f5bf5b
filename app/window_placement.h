// Where the windowed carousel goes: wholly on the screen's work area.
#pragma once

#include <windows.h>

// Window (its outer rectangle; only its size counts) moved to Wanted when
// all of it lies on WorkArea there, else centred on WorkArea; a window larger
// than the work area keeps its top-left corner on it.
RECT PlacedOnWorkArea(const RECT& Window, POINT Wanted, const RECT& WorkArea);

// Moves Window to where PlacedOnWorkArea puts it, on the work area of the
// monitor nearest to Wanted.
void PlaceOnWorkArea(HWND Window, POINT Wanted);
