// Where the windowed carousel goes on the work area.
#include <gtest/gtest.h>

#include <ostream>

#include "app/window_placement.h"

namespace {

struct TPlacementCase {
  const char* Name;
  SIZE Window;   // its outer size
  POINT Wanted;  // where the form would put it
  RECT WorkArea;
  POINT Expected;  // its top-left corner
};

void PrintTo(const TPlacementCase& Case, std::ostream* Out) { *Out << Case.Name; }

// The form's place on a 1024 x 768 screen with a 40-pixel taskbar at the bottom, and others.
// clang-format off
const TPlacementCase kCases[] = {
  {"FitsWhereWanted",           {656, 519}, {100, 100}, {0, 0, 1024, 728},   {100, 100}},
  {"TouchesEveryEdge",          {1024, 728}, {0, 0},    {0, 0, 1024, 728},   {0, 0}},
  {"PastTheRightEdgeIsCentred", {656, 519}, {785, 100}, {0, 0, 1024, 728},   {184, 104}},
  {"BelowTheTaskbarIsCentred",  {656, 519}, {100, 554}, {0, 0, 1024, 728},   {184, 104}},
  {"OffTheTopLeftIsCentred",    {656, 519}, {-5, -1},   {0, 0, 1024, 728},   {184, 104}},
  {"OnASecondMonitor",          {656, 519}, {1500, 0},  {1024, 0, 2304, 1024}, {1500, 0}},
  {"CentredOnASecondMonitor",   {656, 519}, {2000, 0},  {1024, 0, 2304, 1024}, {1336, 252}},
  // Larger than the work area: its top-left corner, title bar and all, stays on it.
  {"LargerThanTheWorkArea",     {656, 519}, {785, 554}, {0, 0, 640, 480},    {0, 0}},
  {"WiderThanTheWorkArea",      {656, 300}, {785, 554}, {0, 0, 640, 480},    {0, 90}},
};
// clang-format on

class WindowPlacementTest : public testing::TestWithParam<TPlacementCase> {};

TEST_P(WindowPlacementTest, LiesWhollyOnTheWorkAreaWherePossible) {
  const TPlacementCase& C = GetParam();
  const RECT Window{37, 11, 37 + C.Window.cx, 11 + C.Window.cy};  // only its size counts
  const RECT Placed = PlacedOnWorkArea(Window, C.Wanted, C.WorkArea);
  EXPECT_EQ(Placed.left, C.Expected.x);
  EXPECT_EQ(Placed.top, C.Expected.y);
  EXPECT_EQ(Placed.right - Placed.left, C.Window.cx);
  EXPECT_EQ(Placed.bottom - Placed.top, C.Window.cy);
}

INSTANTIATE_TEST_SUITE_P(Places, WindowPlacementTest, testing::ValuesIn(kCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
