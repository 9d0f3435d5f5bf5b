/*
 * Works out from rectangles alone how a window lies on the monitors. MonitorHolding ranks monitors
 * by shared area and, failing that, by distance; LiesOnWorkAreas cuts the rectangle into cells and
 * needs each one inside some work area. Know and Find pair a device name with the names of the
 * whole desktop. Monitors are returned as pointers into the caller's list, so they last only while
 * it is unchanged.
 */
#include "app/monitors.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

std::int64_t Overlap(LONG StartA, LONG EndA, LONG StartB, LONG EndB) {
  // Disjoint spans would give a negative length, and two of those would multiply to a positive
  // area, hence the floor at 0: 0..100 and 80..200 share 20, 0..100 and 150..200 share 0.
  return std::max<std::int64_t>(0, std::int64_t{std::min(EndA, EndB)} - std::max(StartA, StartB));
}

std::int64_t SharedArea(const RECT& A, const RECT& B) {
  return Overlap(A.left, A.right, B.left, B.right) * Overlap(A.top, A.bottom, B.top, B.bottom);
}

// How far apart two rectangles are along one axis; 0 where they overlap.
std::int64_t Gap(LONG StartA, LONG EndA, LONG StartB, LONG EndB) {
  return std::max<std::int64_t>({0, std::int64_t{StartB} - EndA, std::int64_t{StartA} - EndB});
}

std::int64_t SquaredDistance(const RECT& A, const RECT& B) {
  const std::int64_t X = Gap(A.left, A.right, B.left, B.right);
  const std::int64_t Y = Gap(A.top, A.bottom, B.top, B.bottom);
  return X * X + Y * Y;
}

bool Contains(const RECT& Outer, const RECT& Inner) {
  return Inner.left >= Outer.left && Inner.top >= Outer.top && Inner.right <= Outer.right &&
         Inner.bottom <= Outer.bottom;
}

// Rect's own edges and every work-area edge inside it, in order: the cells
// between them lie wholly inside or wholly outside each work area.
std::vector<LONG> Cuts(LONG Start, LONG End, const TMonitors& Monitors, LONG RECT::*First,
                       LONG RECT::*Last) {
  std::vector<LONG> Cuts{Start, End};
  for (const TMonitor& Monitor : Monitors)
    for (const LONG Edge : {Monitor.WorkArea.*First, Monitor.WorkArea.*Last})
      if (Edge > Start && Edge < End) Cuts.push_back(Edge);
  std::sort(Cuts.begin(), Cuts.end());
  // Needs the sort above, as unique drops only neighbours; an edge shared by two monitors would
  // otherwise give cells of no width.
  Cuts.erase(std::unique(Cuts.begin(), Cuts.end()), Cuts.end());
  return Cuts;
}

bool OnAWorkArea(const RECT& Cell, const TMonitors& Monitors) {
  return std::any_of(Monitors.begin(), Monitors.end(),
                     [&](const TMonitor& Monitor) { return Contains(Monitor.WorkArea, Cell); });
}

}  // namespace

const TMonitor* MonitorHolding(const TMonitors& Monitors, const RECT& Rect) {
  const TMonitor* Best = nullptr;
  std::int64_t BestArea = 0;
  std::int64_t BestDistance = std::numeric_limits<std::int64_t>::max();
  for (const TMonitor& Monitor : Monitors) {
    const std::int64_t Area = SharedArea(Monitor.Area, Rect);
    const std::int64_t Distance = SquaredDistance(Monitor.Area, Rect);
    // Distance counts only until a monitor shares some area with Rect; after that only a larger
    // area wins. Both tests are strict, so the first of equals stays.
    if (Area > BestArea || (BestArea == 0 && Area == 0 && Distance < BestDistance)) {
      Best = &Monitor;
      BestArea = Area;
      BestDistance = Distance;
    }
  }
  return Best;
}

const TMonitor* MonitorOf(const TMonitors& Monitors, HMONITOR Handle) {
  const auto It = std::find_if(Monitors.begin(), Monitors.end(), [Handle](const TMonitor& Monitor) {
    return Monitor.Handle == Handle;
  });
  return It == Monitors.end() ? nullptr : &*It;
}

const TMonitor* MonitorNamed(const TMonitors& Monitors, const std::wstring& DeviceName) {
  const auto It = std::find_if(Monitors.begin(), Monitors.end(), [&](const TMonitor& Monitor) {
    return Monitor.DeviceName == DeviceName;
  });
  return It == Monitors.end() ? nullptr : &*It;
}

// Compared by position, so the same monitors listed in another order count as a different layout.
bool SameLayout(const TMonitors& A, const TMonitors& B) {
  if (A.size() != B.size()) return false;
  for (std::size_t I = 0; I < A.size(); ++I) {
    if (!EqualRect(&A[I].Area, &B[I].Area) || !EqualRect(&A[I].WorkArea, &B[I].WorkArea) ||
        A[I].DeviceName != B[I].DeviceName)
      return false;
  }
  return true;
}

namespace {

// The primary goes to the front and the others keep their order: B, A (primary), C becomes A, B,
// C.
std::vector<std::wstring> NamesOf(const TMonitors& Monitors) {
  std::vector<std::wstring> Names;
  for (const TMonitor& Monitor : Monitors)
    Names.insert(Monitor.Primary ? Names.begin() : Names.end(), Monitor.DeviceName);
  return Names;
}

}  // namespace

TKnownMonitor Know(const TMonitor* Monitor, const TMonitors& Monitors) {
  if (!Monitor) return {};
  return {Monitor->DeviceName, NamesOf(Monitors)};
}

const TMonitor* Find(const TMonitors& Monitors, const TKnownMonitor& Known) {
  if (Known.DeviceName.empty() || NamesOf(Monitors) != Known.Among) return nullptr;
  return MonitorNamed(Monitors, Known.DeviceName);
}

bool LiesOnWorkAreas(const RECT& Rect, const TMonitors& Monitors) {
  // A rectangle of zero width or height would yield no cells and so pass the loops below.
  if (Rect.right <= Rect.left || Rect.bottom <= Rect.top) return false;
  // A Rect spanning 1800..2000 over work areas that meet at 1920 is cut into 1800..1920 and
  // 1920..2000, each inside one of them.
  const std::vector<LONG> Xs = Cuts(Rect.left, Rect.right, Monitors, &RECT::left, &RECT::right);
  const std::vector<LONG> Ys = Cuts(Rect.top, Rect.bottom, Monitors, &RECT::top, &RECT::bottom);
  for (std::size_t Y = 0; Y + 1 < Ys.size(); ++Y)
    for (std::size_t X = 0; X + 1 < Xs.size(); ++X)
      if (!OnAWorkArea({Xs[X], Ys[Y], Xs[X + 1], Ys[Y + 1]}, Monitors)) return false;
  return true;
}
