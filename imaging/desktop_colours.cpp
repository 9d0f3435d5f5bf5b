/*
 * Reads the screen's colour depth once during static initialization and keeps the verdict, so a
 * depth changed while the program runs goes unnoticed.
 */
#include "imaging/desktop_colours.h"

#include <windows.h>

namespace {

bool QueryFewColours() {
  HDC Screen = GetDC(nullptr);
  if (!Screen) return false;
  const int Depth = GetDeviceCaps(Screen, BITSPIXEL);
  ReleaseDC(nullptr, Screen);
  return IsFewColourDepth(Depth);
}

// Asked once, while the program starts.
const bool GFewColours = QueryFewColours();

}  // namespace

bool IsFewColourDepth(int BitsPerPixel) { return BitsPerPixel <= 8; }

bool DesktopHadFewColours() { return GFewColours; }
