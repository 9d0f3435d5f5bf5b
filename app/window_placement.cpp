/*
 * Decides on the frame by size alone, then on the position: a framed window goes to the wanted
 * corner or the centre, a frameless one to the centre only.
 */
#include "app/window_placement.h"

#include <algorithm>

namespace {

LONG CentredStart(LONG Size, LONG AreaStart, LONG AreaEnd) {
  // The clamp keeps an oversized window's start on the area: 640 in 0 to 600 gives -20, raised to
  // 0.
  return AreaStart + std::max<LONG>(0, (AreaEnd - AreaStart - Size) / 2);
}

RECT At(POINT TopLeft, SIZE Size) {
  return {TopLeft.x, TopLeft.y, TopLeft.x + Size.cx, TopLeft.y + Size.cy};
}

RECT CentredOn(const RECT& Area, SIZE Size) {
  return At(
      {CentredStart(Size.cx, Area.left, Area.right), CentredStart(Size.cy, Area.top, Area.bottom)},
      Size);
}

bool Holds(const RECT& Outer, SIZE Size) {
  return Size.cx <= Outer.right - Outer.left && Size.cy <= Outer.bottom - Outer.top;
}

bool Contains(const RECT& Outer, const RECT& Inner) {
  return Inner.left >= Outer.left && Inner.top >= Outer.top && Inner.right <= Outer.right &&
         Inner.bottom <= Outer.bottom;
}

}  // namespace

RECT RectOnWorkArea(SIZE Outer, POINT Wanted, const RECT& WorkArea) {
  const RECT AtWanted = At(Wanted, Outer);
  return Contains(WorkArea, AtWanted) ? AtWanted : CentredOn(WorkArea, Outer);
}

TWindowedLayout WindowedLayout(SIZE Client, SIZE Framed, POINT Wanted, const RECT& WorkArea) {
  // FitWindowed passes LONG_MAX for an unmeasured frame; this test turns it away before At could
  // overflow.
  if (Holds(WorkArea, Framed)) return {true, RectOnWorkArea(Framed, Wanted, WorkArea)};
  return {false, CentredOn(WorkArea, Client)};
}
