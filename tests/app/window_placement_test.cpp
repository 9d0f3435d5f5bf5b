// Where the windowed carousel goes on the work area, framed or not.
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
  // On one edge exactly, the rest inside: still wholly on the work area. One
  // pixel further, it is not, and is centred.
  {"OnTheLeftEdge",             {656, 519}, {0, 100},   {0, 0, 1024, 728},   {0, 100}},
  {"OnePastTheLeftEdge",        {656, 519}, {-1, 100},  {0, 0, 1024, 728},   {184, 104}},
  {"OnTheTopEdge",              {656, 519}, {100, 0},   {0, 0, 1024, 728},   {100, 0}},
  {"OnePastTheTopEdge",         {656, 519}, {100, -1},  {0, 0, 1024, 728},   {184, 104}},
  {"OnTheRightEdge",            {656, 519}, {368, 100}, {0, 0, 1024, 728},   {368, 100}},
  {"OnePastTheRightEdge",       {656, 519}, {369, 100}, {0, 0, 1024, 728},   {184, 104}},
  {"OnTheBottomEdge",           {656, 519}, {100, 209}, {0, 0, 1024, 728},   {100, 209}},
  {"OnePastTheBottomEdge",      {656, 519}, {100, 210}, {0, 0, 1024, 728},   {184, 104}},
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
  const RECT Placed = RectOnWorkArea(C.Window, C.Wanted, C.WorkArea);
  EXPECT_EQ(Placed.left, C.Expected.x);
  EXPECT_EQ(Placed.top, C.Expected.y);
  EXPECT_EQ(Placed.right - Placed.left, C.Window.cx);
  EXPECT_EQ(Placed.bottom - Placed.top, C.Window.cy);
}

INSTANTIATE_TEST_SUITE_P(Places, WindowPlacementTest, testing::ValuesIn(kCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The 640 x 480 picture in a frame of 646 x 509 where that fits, else alone.
struct TLayoutCase {
  const char* Name;
  POINT Wanted;
  RECT WorkArea;
  bool Framed;
  RECT Window;
};

void PrintTo(const TLayoutCase& Case, std::ostream* Out) { *Out << Case.Name; }

constexpr SIZE kPicture{640, 480};
constexpr SIZE kFramed{646, 509};

// clang-format off
const TLayoutCase kLayouts[] = {
  {"FramedWhereTheFormPutsIt", {100, 100}, {0, 0, 1024, 728},    true,  {100, 100, 746, 609}},
  {"FramedAndCentred",         {785, 554}, {0, 0, 1024, 728},    true,  {189, 109, 835, 618}},
  {"FramedJustFits",           {785, 554}, {0, 0, 646, 509},     true,  {0, 0, 646, 509}},
  {"TooLowForTheFrame",        {785, 554}, {0, 0, 660, 500},     false, {10, 10, 650, 490}},
  {"TooNarrowForTheFrame",     {785, 554}, {0, 0, 645, 700},     false, {2, 110, 642, 590}},
  {"ThePictureExactly",        {785, 554}, {0, 0, 640, 480},     false, {0, 0, 640, 480}},
  {"SmallerThanThePicture",    {785, 554}, {0, 0, 600, 400},     false, {0, 0, 640, 480}},
  {"OnASecondSmallMonitor",    {785, 554}, {1024, 0, 1684, 500}, false, {1034, 10, 1674, 490}},
};
// clang-format on

class WindowedLayoutTest : public testing::TestWithParam<TLayoutCase> {};

TEST_P(WindowedLayoutTest, KeepsTheFrameOnlyWhereAllOfItFits) {
  const TLayoutCase& C = GetParam();
  const TWindowedLayout Layout = WindowedLayout(kPicture, kFramed, C.Wanted, C.WorkArea);
  EXPECT_EQ(Layout.Framed, C.Framed);
  EXPECT_EQ(Layout.Window.left, C.Window.left);
  EXPECT_EQ(Layout.Window.top, C.Window.top);
  EXPECT_EQ(Layout.Window.right, C.Window.right);
  EXPECT_EQ(Layout.Window.bottom, C.Window.bottom);
}

INSTANTIATE_TEST_SUITE_P(Layouts, WindowedLayoutTest, testing::ValuesIn(kLayouts),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
