// Where the windowed carousel goes on a monitor's work area, and whether it
// keeps its frame there: plain geometry, no window is touched.
#pragma once

#include <windows.h>

// A window of Outer size at Wanted when all of it lies on WorkArea there,
// else centred on WorkArea; a window larger than the work area keeps its
// top-left corner on it.
RECT RectOnWorkArea(SIZE Outer, POINT Wanted, const RECT& WorkArea);

struct TWindowedLayout {
  bool Framed;  // a fixed frame around the picture; else none at all
  RECT Window;  // the outer rectangle on the screen
};

// A picture of Client size in a frame of Framed outer size, placed by
// RectOnWorkArea, where the work area holds the framed window wholly.
// Else the picture without a frame, centred on the work area (at its
// top-left corner when the work area is smaller), so that all of it shows.
TWindowedLayout WindowedLayout(SIZE Client, SIZE Framed, POINT Wanted, const RECT& WorkArea);
