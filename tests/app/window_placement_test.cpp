// Where the windowed carousel goes on the desktop's monitors, framed or not,
// and the geometry of monitors it stands on.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>

#include "app/window_placement.h"
#include "tests/support/case_names.h"

namespace {

TMonitor Monitor(int Id, const RECT& Area, const RECT& WorkArea) {
  return {.Handle = reinterpret_cast<HMONITOR>(static_cast<std::uintptr_t>(Id)),
          .Area = Area,
          .WorkArea = WorkArea,
          .Primary = Id == 1,
          .DeviceName = L""};
}
TMonitor Monitor(int Id, const RECT& Area) { return Monitor(Id, Area, Area); }

// The desktops of the cases.
// One 1024 x 768 monitor with a 40-pixel taskbar at the bottom.
const TMonitors kOne = {Monitor(1, {0, 0, 1024, 768}, {0, 0, 1024, 728})};
// Two side by side, the second with its own taskbar.
const TMonitors kTwo = {Monitor(1, {0, 0, 1024, 768}, {0, 0, 1024, 728}),
                        Monitor(2, {1024, 0, 2304, 1024}, {1024, 0, 2304, 984})};
// The same two, the right one listed first.
const TMonitors kTwoRightFirst = {kTwo[1], kTwo[0]};
// The second below the first and narrower: their union has a notch at the bottom right.
const TMonitors kStacked = {Monitor(1, {0, 0, 1024, 768}), Monitor(2, {0, 768, 800, 1368})};
// The same two, the lower one listed first.
const TMonitors kStackedLowerFirst = {kStacked[1], kStacked[0]};
// With a gap between them.
const TMonitors kApart = {Monitor(1, {0, 0, 1024, 768}), Monitor(2, {1200, 0, 2224, 768})};
// Too small for the framed window: wide enough, too low.
const TMonitors kSmall = {Monitor(1, {0, 0, 660, 500})};
// The same, and one too narrow, away from the desktop's origin.
const TMonitors kSmallElsewhere = {Monitor(1, {2000, 1000, 2660, 1500})};
const TMonitors kNarrowElsewhere = {Monitor(1, {2000, 1000, 2645, 1600})};

// The framed window of a 640 x 480 picture: 646 x 509, its client area 3
// pixels in from the left and 26 down from the top.
constexpr SIZE kPicture{640, 480};
constexpr RECT kFrame{-3, -26, 643, 483};

// A layout, framed or not, of the window's outer rectangle.
testing::AssertionResult IsLayout(const std::optional<TWindowedLayout>& Seen, bool Framed,
                                  const RECT& Window) {
  if (!Seen) return testing::AssertionFailure() << "no layout";
  const RECT& W = Seen->Window;
  if (Seen->Framed == Framed && EqualRect(&W, &Window)) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << (Seen->Framed ? "framed" : "unframed") << " (" << W.left << ", " << W.top << ", "
         << W.right << ", " << W.bottom << ") where " << (Framed ? "framed" : "unframed") << " ("
         << Window.left << ", " << Window.top << ", " << Window.right << ", " << Window.bottom
         << ") was wanted";
}

// The framed window with its top-left corner at Corner.
RECT FramedAt(POINT Corner) {
  return {Corner.x, Corner.y, Corner.x + kFrame.right - kFrame.left,
          Corner.y + kFrame.bottom - kFrame.top};
}

// The form's own window, as its description places it.
constexpr RECT kFormsWindow{785, 554, 1104, 754};

struct TLayoutCase {
  const char* Name;
  const TMonitors* Desktop;
  POINT Wanted;  // the framed window's top-left, as the user left it
  bool Framed;
  RECT Window;
};

using case_names::PrintTo;

// clang-format off
const TLayoutCase kLayouts[] = {
  {"FramedWhereWanted",            &kOne,     {100, 100},  true,  {100, 100, 746, 609}},
  // The picture on an edge of the work area exactly, the frame past it:
  // still wholly on it. One pixel further it is not, and is centred.
  {"PictureOnTheLeftEdge",         &kOne,     {-3, 100},   true,  {-3, 100, 643, 609}},
  {"OnePastTheLeftEdge",           &kOne,     {-4, 100},   true,  {189, 109, 835, 618}},
  {"PictureOnTheTopEdge",          &kOne,     {100, -26},  true,  {100, -26, 746, 483}},
  {"OnePastTheTopEdge",            &kOne,     {100, -27},  true,  {189, 109, 835, 618}},
  {"PictureOnTheRightEdge",        &kOne,     {381, 100},  true,  {381, 100, 1027, 609}},
  {"OnePastTheRightEdge",          &kOne,     {382, 100},  true,  {189, 109, 835, 618}},
  {"PictureOnTheTaskbarsEdge",     &kOne,     {100, 222},  true,  {100, 222, 746, 731}},
  {"OnePastIntoTheTaskbar",        &kOne,     {100, 223},  true,  {189, 109, 835, 618}},
  // Several monitors: across two side by side it is kept; across a notch or
  // a gap, or off every monitor, it goes onto the monitor holding most of it
  // (the nearest when none holds any), wherever its corner is.
  {"AcrossTwoMonitors",            &kTwo,     {700, 99},   true,  {700, 99, 1346, 608}},
  {"OnTheSecondMonitor",           &kTwo,     {1500, 100}, true,  {1500, 100, 2146, 609}},
  {"OffTheSecondsRight",           &kTwo,     {2000, 0},   true,  {1341, 237, 1987, 746}},
  {"IntoTheSecondsTaskbar",        &kTwo,     {1500, 500}, true,  {1341, 237, 1987, 746}},
  {"OverTheNotchMostlyBelow",      &kStacked, {500, 600},  true,  {77, 813, 723, 1322}},
  {"OverTheNotchMostlyAbove",      &kStacked, {500, 300},  true,  {189, 129, 835, 638}},
  {"CornerOnTheFirstMostOnTheSecond", &kTwo,   {1000, 400}, true,  {1341, 237, 1987, 746}},
  {"MostlyOnTheRightListedFirst",  &kTwoRightFirst, {1023, 600}, true, {1341, 237, 1987, 746}},
  {"MostlyOnTheLowerListedFirst",  &kStackedLowerFirst, {300, 767}, true, {77, 813, 723, 1322}},
  {"OverTheGapMostlyOnTheFirst",   &kApart,   {500, 100},  true,  {189, 129, 835, 638}},
  {"OverTheGapMostlyOnTheSecond",  &kApart,   {800, 100},  true,  {1389, 129, 2035, 638}},
  {"OffEveryMonitorBelow",         &kApart,   {1500, 2000},true,  {1389, 129, 2035, 638}},
  // Where the work area cannot hold the framed window: the picture alone,
  // centred, or at the work area's corner when it is smaller still.
  {"PictureFitsWhereFrameDoesNot", &kSmall,   {7, -6},     true,  {7, -6, 653, 503}},
  {"TooLowAwayFromTheOrigin",      &kSmallElsewhere,  {0, 0}, false, {2010, 1010, 2650, 1490}},
  {"TooNarrowAwayFromTheOrigin",   &kNarrowElsewhere, {0, 0}, false, {2002, 1060, 2642, 1540}},
};
// clang-format on

class WindowedLayoutTest : public testing::TestWithParam<TLayoutCase> {};

TEST_P(WindowedLayoutTest, KeepsThePlaceWhereThePictureLiesOnTheWorkAreas) {
  const TLayoutCase& C = GetParam();
  EXPECT_TRUE(IsLayout(WindowedLayout(kPicture, kFrame, FramedAt(C.Wanted), *C.Desktop), C.Framed,
                       C.Window));
}

INSTANTIATE_TEST_SUITE_P(Layouts, WindowedLayoutTest, testing::ValuesIn(kLayouts), TCaseName());

// The first window, from the form's own (319 x 200 at (785, 554)): centred on
// the monitor holding most of that window, the one a first full screen goes
// to, not the one the framed window at its corner would mostly cover.
TEST(WindowedLayoutTest, TheFirstWindowGoesWhereTheFirstFullScreenWould) {
  EXPECT_TRUE(
      IsLayout(WindowedLayout(kPicture, kFrame, kFormsWindow, kOne), true, {189, 109, 835, 618}));
  const TMonitors Stacked = {Monitor(1, {0, 0, 1024, 768}), Monitor(2, {0, 768, 1024, 1536})};
  EXPECT_TRUE(IsLayout(WindowedLayout(kPicture, kFrame, kFormsWindow, Stacked), true,
                       {189, 129, 835, 638}));
  EXPECT_TRUE(
      IsLayout(WindowedLayout(kPicture, kFrame, kFormsWindow, kSmall), false, {10, 10, 650, 490}));
}

// On one monitor of each size, the picture framed where the frame fits, else alone.
struct TMonitorSizeCase {
  const char* Name;
  RECT WorkArea;
  bool Framed;
  RECT Window;
};

// clang-format off
const TMonitorSizeCase kMonitorSizes[] = {
  {"FramedJustFits",          {0, 0, 646, 509},     true,  {0, 0, 646, 509}},
  {"TooNarrowForTheFrame",    {0, 0, 645, 700},     false, {2, 110, 642, 590}},
  {"ThePictureExactly",       {0, 0, 640, 480},     false, {0, 0, 640, 480}},
  {"SmallerThanThePicture",   {0, 0, 600, 400},     false, {0, 0, 640, 480}},
  {"OnASecondSmallMonitor",   {1024, 0, 1684, 500}, false, {1034, 10, 1674, 490}},
};
// clang-format on

class WindowedLayoutSizeTest : public testing::TestWithParam<TMonitorSizeCase> {};

TEST_P(WindowedLayoutSizeTest, KeepsTheFrameOnlyWhereAllOfItFits) {
  const TMonitorSizeCase& C = GetParam();
  EXPECT_TRUE(IsLayout(WindowedLayout(kPicture, kFrame, kFormsWindow, {Monitor(1, C.WorkArea)}),
                       C.Framed, C.Window));
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowedLayoutSizeTest, testing::ValuesIn(kMonitorSizes),
                         TCaseName());

// A frame the system cannot measure fits nowhere; no monitor, no layout.
TEST(WindowedLayoutTest, WithoutAFrameOrAMonitor) {
  EXPECT_TRUE(IsLayout(WindowedLayout(kPicture, std::nullopt, FramedAt({100, 100}), kOne), false,
                       {192, 124, 832, 604}));
  EXPECT_FALSE(WindowedLayout(kPicture, kFrame, FramedAt({100, 100}), {}).has_value());
}

struct THoldingCase {
  const char* Name;
  const TMonitors* Desktop;
  RECT Rect;
  int Expected;  // the monitor's id, 0 for none
};

const TMonitors kNone = {};
// One straight below a small window, one as near across and down (90 down
// against 54 across and 72 down).
const TMonitors kBelowAndAcross = {Monitor(1, {0, 200, 100, 300}),
                                   Monitor(2, {114, 182, 214, 282})};

// clang-format off
const THoldingCase kHoldings[] = {
  {"WhollyOnTheFirst",     &kTwo,   {100, 100, 746, 609},   1},
  {"MostlyOnTheSecond",    &kTwo,   {800, 100, 1446, 609},  2},
  {"EqualPartsTheFirst",   &kApart, {974, 0, 1250, 100},    1},
  {"LeftOfEveryMonitor",   &kApart, {-700, 0, -10, 100},    1},
  {"NearerTheSecond",      &kApart, {1150, 800, 1190, 900}, 2},
  {"FarBelowTheSecond",    &kApart, {2000, 5000, 2100, 5100}, 2},
  // Right of the first: the second is farther both across and down.
  {"RightOfTheStack",      &kStacked, {1100, 100, 1110, 110}, 1},
  {"EquallyNearTheFirst",  &kApart, {1100, 800, 1124, 810}, 1},
  {"EquallyNearOneBelow",  &kBelowAndAcross, {50, 100, 60, 110}, 1},
  {"NoMonitors",           &kNone,  {0, 0, 10, 10},         0},
};
// clang-format on

class MonitorHoldingTest : public testing::TestWithParam<THoldingCase> {};

TEST_P(MonitorHoldingTest, IsTheOneWithMostOfItElseTheNearest) {
  const THoldingCase& C = GetParam();
  const TMonitor* Holding = MonitorHolding(*C.Desktop, C.Rect);
  EXPECT_EQ(Holding ? static_cast<int>(reinterpret_cast<std::uintptr_t>(Holding->Handle)) : 0,
            C.Expected);
}

INSTANTIATE_TEST_SUITE_P(Monitors, MonitorHoldingTest, testing::ValuesIn(kHoldings), TCaseName());

struct TWorkAreasCase {
  const char* Name;
  const TMonitors* Desktop;
  RECT Rect;
  bool Lies;
};

// clang-format off
const TWorkAreasCase kWorkAreas[] = {
  {"OnOne",                   &kOne,     {0, 0, 1024, 728},     true},
  {"IntoTheTaskbar",          &kOne,     {0, 0, 1024, 729},     false},
  {"AcrossTwo",               &kTwo,     {700, 100, 1400, 700}, true},
  {"AcrossTwoIntoATaskbar",   &kTwo,     {700, 100, 1400, 750}, false},
  {"OverTheGap",              &kApart,   {1000, 0, 1300, 100},  false},
  {"OverTheNotch",            &kStacked, {700, 700, 900, 800},  false},
  {"DownTheStack",            &kStacked, {100, 700, 800, 1368}, true},
  {"Empty",                   &kOne,     {10, 10, 10, 20},      false},
  {"EmptyDown",               &kOne,     {10, 10, 20, 10},      false},
};
// clang-format on

class LiesOnWorkAreasTest : public testing::TestWithParam<TWorkAreasCase> {};

TEST_P(LiesOnWorkAreasTest, EveryPixelOnOneWorkAreaOrAnother) {
  const TWorkAreasCase& C = GetParam();
  EXPECT_EQ(LiesOnWorkAreas(C.Rect, *C.Desktop), C.Lies);
}

INSTANTIATE_TEST_SUITE_P(Monitors, LiesOnWorkAreasTest, testing::ValuesIn(kWorkAreas), TCaseName());

}  // namespace
