/*
 * Chooses the carousel window's rectangle and whether it keeps a frame. WindowedLayout tries the
 * wanted corner first, then centres on the monitor MonitorHolding picks, dropping the frame if it
 * doesn't fit.
 */
#include "app/window_placement.h"

#include <algorithm>

#include "platform/window/rect_size.h"

namespace {

LONG CentredStart(LONG Size, LONG AreaStart, LONG AreaEnd) {
  // A Size of 800 in 0..1920 starts at 560; one of 2000 is held at 0.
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

}  // namespace

std::optional<TWindowedLayout> WindowedLayout(SIZE Client, const std::optional<RECT>& Frame,
                                              const RECT& Wanted, const TMonitors& Monitors) {
  const POINT Corner{Wanted.left, Wanted.top};
  const RECT There = Frame ? At(Corner, SizeOf(*Frame)) : At(Corner, Client);
  // Frame's left and top are offsets from the client corner: with -3 and -26, a window at (100,
  // 100) has its picture at (103, 126). Only the picture is tested, so the frame may overhang.
  if (Frame &&
      LiesOnWorkAreas(At({Corner.x - Frame->left, Corner.y - Frame->top}, Client), Monitors))
    return TWindowedLayout{true, There};
  const TMonitor* Nearest = MonitorHolding(Monitors, Wanted);
  if (!Nearest) return std::nullopt;
  const RECT& WorkArea = Nearest->WorkArea;
  if (Frame && Holds(WorkArea, SizeOf(*Frame)))
    return TWindowedLayout{true, CentredOn(WorkArea, SizeOf(*Frame))};
  return TWindowedLayout{false, CentredOn(WorkArea, Client)};
}
