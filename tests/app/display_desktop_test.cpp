// The carousel's display on a desktop that changes under it as Windows and
// Wine change theirs: monitors taken away (their names handed on, as Wine
// does), windows moved by the system, a driver that gives another mode than
// the one set, a desktop that cannot tell its monitors for a while; and the
// troubles that come one after another (a second new device, a driver error
// while away, an adapter that gives no device). Run on a 1024 x 768 display
// of its own, with app.display_window.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/Unit1_frame.h"
#include "platform/window/client_on_screen.h"
#include "tests/app/window_checks.h"
#include "tests/app/window_scene.h"

namespace {

constexpr RECT kPictureAtOrigin{0, 0, 640, 480};

// Full screen on one of two monitors, and one of them taken away: the
// monitor full screen is on is the same only if the desktop says so, and a
// desktop of other monitors says no. A new device is made full screen on
// the monitor that now holds the window; no monitor's mode is set or given
// back by the carousel itself, so a monitor the user turned off stays off.
struct TMonitorGoneCase {
  const char* Name;
  TMonitors Before;  // the full-screen monitor has the picture's size, as the device set it
  POINT Window;      // the framed window's top-left before Alt+Enter took it full screen
  RECT FullScreen;   // the monitor that took it
  TMonitors After;   // adapter 0 drives the one monitor left
  RECT Shows;        // where the new device's picture covers
};

void PrintTo(const TMonitorGoneCase& Case, std::ostream* Out) { *Out << Case.Name; }

constexpr RECT kBesideThePicture{640, 0, 1664, 768};
constexpr RECT kSmallSecond{1024, 0, 1664, 480};

// clang-format off
const TMonitorGoneCase kMonitorsGone[] = {
  // Wine gives the monitor left the first one's name, and makes it the primary at the origin.
  {"FullScreenOnTheFirstTheFirstTakenAway",
   {FakeMonitor(1, kPictureAtOrigin, true), FakeMonitor(2, kBesideThePicture)}, {10, 10},   kPictureAtOrigin,
   {Named(FakeMonitor(2, kScreen, true), 1)},                                               kScreen},
  {"FullScreenOnTheFirstTheSecondTakenAway",
   {FakeMonitor(1, kPictureAtOrigin, true), FakeMonitor(2, kBesideThePicture)}, {10, 10},   kPictureAtOrigin,
   {FakeMonitor(1, kPictureAtOrigin, true)},                                                kPictureAtOrigin},
  {"FullScreenOnTheSecondTheFirstTakenAway",
   {Primary(), FakeMonitor(2, kSmallSecond)},                                   {1030, 10}, kSmallSecond,
   {Named(FakeMonitor(2, kPictureAtOrigin, true), 1)},                                      kPictureAtOrigin},
  {"FullScreenOnTheSecondTheSecondTakenAway",
   {Primary(), FakeMonitor(2, kSmallSecond)},                                   {1030, 10}, kSmallSecond,
   {Primary()},                                                                             kScreen},
};
// clang-format on

using TMonitorGoneAndMoves = std::tuple<TMonitorGoneCase, TWindowMoves>;

class FullScreenMonitorGoneTest : public testing::TestWithParam<TMonitorGoneAndMoves> {};

TEST_P(FullScreenMonitorGoneTest, ANewDeviceShowsOnTheMonitorLeft) {
  const auto& [C, Moves] = GetParam();
  TWindowScene Scene(C.Before, TwoAdapters());
  PressAltEnter();
  MoveTo(Scene.Window(), C.Window);
  PressAltEnter();
  ASSERT_TRUE(Same(ClientOnScreen(Scene.Window()), C.FullScreen));
  const std::size_t Devices = Scene.World.DeviceRequests.size();
  Scene.World.AdapterMonitors = {C.After[0].Handle};
  Scene.Desktop.Change(C.After, Moves);
  Notify(Scene.Window(), kDisplayChanged);
  EXPECT_EQ(Scene.World.DeviceRequests.size(), Devices + 1);
  EXPECT_EQ(Scene.World.DeviceRequests.back().Windowed, FALSE);
  ExpectFullScreenOn(Scene.Window(), C.Shows);
  EXPECT_TRUE(Scene.Desktop.ModesSet.empty()) << "a monitor's mode set by the carousel";
  EXPECT_TRUE(Scene.Desktop.ModesRestored.empty()) << "a monitor's mode given back";
  EXPECT_EQ(Scene.World.Calls.back().Name, "Present");
  EXPECT_TRUE(Scene.Reports.empty());
}

INSTANTIATE_TEST_SUITE_P(Monitors, FullScreenMonitorGoneTest,
                         testing::Combine(testing::ValuesIn(kMonitorsGone),
                                          testing::ValuesIn(kBothWaysOfMoving)),
                         [](const auto& Info) {
                           return std::string(std::get<0>(Info.param).Name) + "_" +
                                  NameOf(std::get<1>(Info.param));
                         });

// A mode set that reports success but leaves the monitor another size (a
// driver that gives another mode, a portrait monitor): the carousel sets
// it once for the change another program made, and then goes on in its
// window, whatever display changes follow. Nothing loops.
TEST(FullScreenModeSetTest, AModeThatDoesNotTakeIsSetOnceAndTheWindowFollows) {
  for (const SIZE Leaves : {SIZE{800, 600}, SIZE{480, 640}}) {
    SCOPED_TRACE(std::to_string(Leaves.cx) + " x " + std::to_string(Leaves.cy));
    TWindowScene Scene({FakeMonitor(1, kPictureAtOrigin, true)});
    Scene.Desktop.SetModesLeave = Leaves;
    Scene.Desktop.Change({FakeMonitor(1, {0, 0, 800, 600}, true)}, TWindowMoves::None);
    for (int Frame = 0; Frame < 100; ++Frame) {
      SendMessageW(Scene.Window(), WM_DISPLAYCHANGE, 32, 0);
      Tick();
    }
    EXPECT_EQ(Scene.Desktop.ModesSet.size(), 1u);
    EXPECT_LE(Scene.World.ResetParameters.size(), 2u);
    ASSERT_FALSE(Scene.World.ResetParameters.empty());
    EXPECT_NE(Scene.World.ResetParameters.back().Windowed, FALSE) << "in the window at the end";
    EXPECT_EQ(Scene.World.Calls.back().Name, "Present");
    EXPECT_TRUE(Scene.Reports.empty());
  }
}

// "A new device that fails again before its first frame is not made a
// third time" counts from the trouble that started it: a device made anew
// that went on drawing is past that trouble, and a later device (another
// monitor's, by Alt+Enter) that fails before its first frame gets a new
// device of its own.
TEST(RenewalTest, ANewDeviceThatDrewLeavesTheNextTroubleItsOwnTry) {
  TWindowScene Scene(SideBySide(), TwoAdapters());
  PressAltEnter();
  MoveTo(Scene.Window(), {103, 80});
  Scene.World.NextResults = {{"Present", {D3DERR_DRIVERINTERNALERROR}}};
  Tick();  // the driver error
  Tick();  // a new device in the window, which draws
  Tick();
  MoveTo(Scene.Window(), {1200, 150});
  const std::size_t Devices = Scene.World.DeviceRequests.size();
  // Alt+Enter onto the second monitor: its new device fails at its first Present.
  Scene.World.NextResults = {{"Present", {D3DERR_DRIVERINTERNALERROR}}};
  PressAltEnter();
  ASSERT_EQ(Scene.World.DeviceRequests.size(), Devices + 1);
  Tick();
  Tick();
  EXPECT_TRUE(Scene.Reports.empty());
  EXPECT_EQ(Scene.World.DeviceRequests.size(), Devices + 2);
  EXPECT_EQ(Scene.World.DeviceRequests.back().Windowed, FALSE);
  ExpectFullScreenOn(Scene.Window(), kSecond);
  EXPECT_EQ(Scene.World.Calls.back().Name, "Present");
}

// Away (minimised full screen) when the device needs a new one: nothing is
// made full screen while the desktop has its own mode; brought back, the
// new device is full screen again.
TEST(FullScreenAwayTest, ADriverErrorWhileAwayWaitsUntilTheCarouselIsBack) {
  TWindowScene Scene({FakeMonitor(1, kPictureAtOrigin, true)});
  Tick();
  Scene.World.NextResults = {{"Present", {D3DERR_DRIVERINTERNALERROR}}};
  Tick();  // the driver error, on the last frame before another program took the screen
  ShowWindow(Scene.Window(), SW_MINIMIZE);
  const std::size_t Devices = Scene.World.DeviceRequests.size();
  for (int Frame = 0; Frame < 5; ++Frame) Tick();
  EXPECT_EQ(Scene.Desktop.ModesRestored, std::vector<std::wstring>{L"\\\\.\\DISPLAY1"});
  EXPECT_EQ(Scene.World.DeviceRequests.size(), Devices) << "a device made while away";
  ShowWindow(Scene.Window(), SW_RESTORE);
  Tick();
  ASSERT_EQ(Scene.World.DeviceRequests.size(), Devices + 1);
  EXPECT_EQ(Scene.World.DeviceRequests.back().Windowed, FALSE);
  Tick();
  EXPECT_EQ(Scene.World.Calls.back().Name, "Present");
  EXPECT_TRUE(Scene.Reports.empty());
}

// Alt+Enter onto a monitor whose adapter gives no device, full screen or in
// a window: the carousel stays in its window, where the user left it, and
// the animation goes on.
TEST(FullScreenMonitorTest, AnAdapterThatGivesNoDeviceLeavesTheCarouselInItsWindow) {
  TWindowScene Scene(SideBySide(), TwoAdapters());
  PressAltEnter();
  MoveTo(Scene.Window(), {1200, 150});
  Tick();
  const std::int32_t Frames = FrameCount;
  Scene.World.NextResults["CreateDevice"] = {kRefused, kRefused};
  PressAltEnter();
  EXPECT_TRUE(Scene.Reports.empty());
  ExpectFramedAt(Scene.Window(), {1200, 150});
  ExpectShownInFrontWithTheKeyboard(Scene.Window());
  EXPECT_NE(Scene.World.DeviceRequests.back().Windowed, FALSE);
  Scene.World.Calls.clear();
  Tick();
  EXPECT_EQ(FrameCount, Frames + 1);
  ASSERT_FALSE(Scene.World.Calls.empty());
  EXPECT_EQ(Scene.World.Calls.back().Name, "Present");
}

// The monitor holding most of the window is its monitor, for full screen
// and for where the window goes back when the user's place no longer lies
// on the work areas: a window mostly on the taller second monitor, its
// corner on the first, goes full screen on the second and back centred there.
TEST(WindowPlaceGoneTest, TheMonitorHoldingMostOfTheWindowTakesItBack) {
  const RECT Taller{1024, 0, 2048, 1536};
  TWindowScene Scene({Primary(), FakeMonitor(2, Taller)}, TwoAdapters());
  PressAltEnter();
  const POINT UsersPlace{800, 500};  // the picture runs off the first monitor's bottom
  MoveTo(Scene.Window(), UsersPlace);
  PressAltEnter();
  ASSERT_EQ(Scene.World.DeviceAdapter, 1u);
  PressAltEnter();
  ExpectFramedAt(Scene.Window(), CentredOn(Taller, FramedSize()));
}

// Full screen, a display change that finds no monitors (the system cannot
// tell for a moment) is looked at again at the next frames, until the
// desktop has monitors: then the monitor taken away meanwhile is seen.
TEST(FullScreenDisplayChangeTest, NoMonitorsForAMomentIsLookedAtAgain) {
  TWindowScene Scene(SideBySide(), TwoAdapters());
  PressAltEnter();
  MoveTo(Scene.Window(), {1200, 150});
  PressAltEnter();
  ASSERT_EQ(Scene.World.DeviceAdapter, 1u);
  const std::size_t Devices = Scene.World.DeviceRequests.size();
  Scene.Desktop.UntoldAnswers = 3;
  Scene.World.AdapterMonitors = {FakeMonitorHandle(1)};
  Scene.Desktop.Change({Primary()}, TWindowMoves::None);
  SendMessageW(Scene.Window(), WM_DISPLAYCHANGE, 32, 0);
  for (int Frame = 0; Frame < 10; ++Frame) Tick();
  EXPECT_EQ(Scene.World.DeviceRequests.size(), Devices + 1);
  EXPECT_EQ(Scene.World.DeviceAdapter, 0u);
  ExpectFullScreenOn(Scene.Window(), kScreen);
}

// In the window alike: the change is taken once the desktop tells of its
// monitors again, without another notice.
TEST(WindowDisplayChangeTest, NoMonitorsForAMomentIsLookedAtAgain) {
  TWindowScene Scene;
  PressAltEnter();
  MoveTo(Scene.Window(), {300, 250});
  Scene.Desktop.UntoldAnswers = 3;
  Scene.Desktop.Change({FakeMonitor(1, {0, 0, 800, 600}, true)}, TWindowMoves::None);
  SendMessageW(Scene.Window(), WM_DISPLAYCHANGE, 32, 0);
  for (int Frame = 0; Frame < 5; ++Frame) Tick();
  ExpectFramedAt(Scene.Window(), CentredOn({0, 0, 800, 600}, FramedSize()));
}

}  // namespace

namespace {

// A second monitor of 640 x 480 left of the first, each with an adapter of
// its own: the framed window does not fit it.
constexpr RECT kSmallLeft{-640, 0, 0, 480};
TMonitors WithASmallOneLeft() { return {Primary(), FakeMonitor(2, kSmallLeft)}; }

// The framed window's top-left corner for a picture whose top-left is at Picture.
POINT FramedAround(POINT Picture) {
  const RECT Frame = Form1->FrameAround(bsSingle, kPictureSize).value_or(RECT{});
  return {Picture.x + Frame.left, Picture.y + Frame.top};
}

// Dragged onto the small monitor, full screen there and back: without a
// frame, centred on it, the window is the user's all the same: it has its
// window menu and is dragged by its picture; moved where the framed window
// fits (by a drag, or by any other means), it is framed again around the
// picture where it lies, and that is the place Alt+Enter twice brings it
// back to.
TEST(FramelessWindowTest, IsMovedByTheUserAndFramedAgainWhereItFits) {
  for (const bool InTheMoveLoop : {true, false}) {
    SCOPED_TRACE(InTheMoveLoop ? "dragged" : "moved by other means");
    TWindowScene Scene(WithASmallOneLeft(), TwoAdapters());
    PressAltEnter();
    MoveTo(Scene.Window(), {-500, 50});
    PressAltEnter();
    ASSERT_EQ(Scene.World.DeviceAdapter, 1u);
    PressAltEnter();
    ExpectBorderlessCentredOn(Scene.Window(), kSmallLeft);
    const LONG_PTR Style = GetWindowLongPtrW(Scene.Window(), GWL_STYLE);
    EXPECT_NE(Style & WS_SYSMENU, 0) << "no window menu";
    const POINT Inside{-320, 240};
    EXPECT_EQ(SendMessageW(Scene.Window(), WM_NCHITTEST, 0, MAKELPARAM(Inside.x, Inside.y)),
              HTCAPTION);

    if (InTheMoveLoop) {
      SendMessageW(Scene.Window(), WM_ENTERSIZEMOVE, 0, 0);
      MoveTo(Scene.Window(), {100, 100});
      Tick();
      EXPECT_EQ(Form1->BorderStyle(), bsNone) << "framed in the middle of the drag";
      SendMessageW(Scene.Window(), WM_EXITSIZEMOVE, 0, 0);
    } else {
      MoveTo(Scene.Window(), {100, 100});
    }
    Tick();
    const POINT Framed = FramedAround({100, 100});
    ExpectFramedAt(Scene.Window(), Framed);
    EXPECT_TRUE(Same(ClientOnScreen(Scene.Window()), {100, 100, 740, 580}));
    PressAltEnter();
    PressAltEnter();
    ExpectFramedAt(Scene.Window(), Framed);
  }
}

// Moved where the picture does not lie wholly on the work areas (here it
// runs off the small monitor's bottom), it stays where the user put it,
// without a frame.
TEST(FramelessWindowTest, StaysWhereTheUserPutItWhereTheFrameDoesNotFit) {
  TWindowScene Scene(WithASmallOneLeft(), TwoAdapters());
  PressAltEnter();
  MoveTo(Scene.Window(), {-500, 50});
  PressAltEnter();
  PressAltEnter();
  MoveTo(Scene.Window(), {-600, 10});
  Tick();
  Tick();
  EXPECT_EQ(Form1->BorderStyle(), bsNone);
  EXPECT_TRUE(Same(ClientOnScreen(Scene.Window()), {-600, 10, 40, 490}));
}

// The system's moves are not the user's while the display changes, but the
// user's own drag then is: it is the place the window keeps.
TEST(WindowDisplayChangeTest, ADragWhileTheDisplayChangesIsTheUsersPlace) {
  TWindowScene Scene;
  PressAltEnter();
  MoveTo(Scene.Window(), {300, 250});
  Scene.Desktop.Change({FakeMonitor(1, {0, 0, 800, 600}, true)}, TWindowMoves::AsWindows);
  SendMessageW(Scene.Window(), WM_ENTERSIZEMOVE, 0, 0);
  MoveTo(Scene.Window(), {20, 30});
  SendMessageW(Scene.Window(), WM_EXITSIZEMOVE, 0, 0);
  Notify(Scene.Window(), kDisplayChanged);
  ExpectFramedAt(Scene.Window(), {20, 30});
  Scene.Desktop.Change({Primary()}, TWindowMoves::AsWindows);
  Notify(Scene.Window(), kDisplayChanged);
  ExpectFramedAt(Scene.Window(), {20, 30});
}

}  // namespace
