/*
 * Samples the screen's colour depth once, during static initialisation; DesktopHadFewColours
 * answers from that stored result, so a depth change while the program runs goes unnoticed.
 */
#include "imaging/desktop_colours.h"

#include <windows.h>

namespace {

bool QueryFewColours() {
  HDC Screen = GetDC(nullptr);
  const bool FewColours = ScreenHasFewColours(Screen);
  if (Screen) ReleaseDC(nullptr, Screen);
  return FewColours;
}

// Asked once, while the program starts.
const bool GFewColours = QueryFewColours();

}  // namespace

bool IsFewColourDepth(int BitsPerPixel) { return BitsPerPixel <= 8; }

bool ScreenHasFewColours(HDC Screen) {
  return Screen && IsFewColourDepth(GetDeviceCaps(Screen, BITSPIXEL));
}

bool DesktopHadFewColours() { return GFewColours; }
