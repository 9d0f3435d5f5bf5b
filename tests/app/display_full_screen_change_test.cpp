// Full screen when the display changes: a change that keeps the mode moves
// nothing; a mode another program took is set again, once, else the window;
// a desktop of other monitors is the device's monitor gone, and a new device
// shows on the monitor left; a desktop that cannot tell its monitors is
// asked again.
#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/window/client_on_screen.h"
#include "tests/app/window_checks.h"
#include "tests/app/window_scene.h"
#include "tests/support/case_names.h"

namespace {

using case_names::PrintTo;

// Full screen, a display change that keeps the mode moves nothing, and
// makes no call of the device's.
TEST(FullScreenDisplayChangeTest, AChangeThatKeepsTheModeLeavesTheDeviceAlone) {
  TWindowScene Scene({FakeMonitor(1, {0, 0, 640, 480}, true)});
  Scene.World.Calls.clear();
  Notify(Scene.Window(), kDisplayChanged);
  ExpectFullScreenOn(Scene.Window(), {0, 0, 640, 480});
  ASSERT_FALSE(Scene.World.Calls.empty());
  EXPECT_EQ(Scene.World.Calls.front().Name, "Clear") << "the frame, and nothing before it";
  EXPECT_TRUE(Scene.World.ResetParameters.empty());
}

// Full screen on a monitor taken off the desktop: a new device on the one
// left, full screen there or else in the window, and then frames; never a
// device made at every tick.
TEST(FullScreenDisplayChangeTest, AMonitorTakenAwayEndsInThePictureOnTheOneLeft) {
  TWindowScene Scene(SideBySide(), TwoAdapters());
  Scene.FullScreenOnTheSecond();
  const std::size_t Devices = Scene.World.DeviceRequests.size();
  Scene.Desktop.Change({Primary()}, TWindowMoves::None);
  Scene.World.AdapterMonitors = {FakeMonitorHandle(1)};
  SendMessageW(Scene.Window(), WM_DISPLAYCHANGE, 32, 0);
  for (int Frame = 0; Frame < 5; ++Frame) Tick();
  EXPECT_EQ(Scene.World.DeviceRequests.size(), Devices + 1);
  EXPECT_EQ(Scene.World.DeviceAdapter, 0u);
  ExpectFullScreenOn(Scene.Window(), kScreen);
  EXPECT_EQ(Scene.World.Calls.back().Name, "Present");
  EXPECT_TRUE(Scene.Reports.empty());
}

// Minimised, full screen on a monitor taken away: no device is made for a
// window nobody sees; brought back, it shows on the monitor left.
TEST(FullScreenDisplayChangeTest, AMonitorTakenAwayWhileMinimisedWaitsForTheWindow) {
  TWindowScene Scene(SideBySide(), TwoAdapters());
  PressAltEnter();
  MoveTo(Scene.Window(), {1200, 150});
  PressAltEnter();
  const std::size_t Devices = Scene.World.DeviceRequests.size();
  ShowWindow(Scene.Window(), SW_MINIMIZE);
  Scene.Desktop.Change({Primary()}, TWindowMoves::None);
  Scene.World.AdapterMonitors = {FakeMonitorHandle(1)};
  SendMessageW(Scene.Window(), WM_DISPLAYCHANGE, 32, 0);
  Tick();
  Tick();
  EXPECT_EQ(Scene.World.DeviceRequests.size(), Devices);
  ShowWindow(Scene.Window(), SW_RESTORE);
  Tick();
  EXPECT_EQ(Scene.World.DeviceRequests.size(), Devices + 1);
  EXPECT_EQ(Scene.World.DeviceAdapter, 0u);
}

// The system may hand out new monitor handles when the monitors change: the
// device's monitor is known by its display device, and kept.
TEST(FullScreenDisplayChangeTest, NewHandlesForTheSameMonitorsKeepTheDevice) {
  TWindowScene Scene({FakeMonitor(1, {0, 0, 640, 480}, true)});
  const std::size_t Devices = Scene.World.DeviceRequests.size();
  TMonitor Renamed = FakeMonitor(7, {0, 0, 640, 480}, true);
  Renamed.DeviceName = Scene.Desktop.Layout[0].DeviceName;
  Scene.Desktop.Change({Renamed}, TWindowMoves::None);
  Notify(Scene.Window(), kDisplayChanged);
  EXPECT_EQ(Scene.World.DeviceRequests.size(), Devices);
  EXPECT_TRUE(Scene.World.ResetParameters.empty());
}

// Full screen on a monitor of the carousel's mode that the desktop moves
// (the monitors arranged anew): the picture follows it there.
TEST(FullScreenDisplayChangeTest, AMonitorMovedKeepsThePictureOnIt) {
  TWindowScene Scene({Primary(), FakeMonitor(2, {1024, 0, 1664, 480})}, TwoAdapters());
  PressAltEnter();
  MoveTo(Scene.Window(), {1030, 10});
  PressAltEnter();  // full screen on the second monitor
  ASSERT_EQ(Scene.World.DeviceAdapter, 1u);
  const std::size_t Resets = Scene.World.ResetParameters.size();
  const RECT Moved{1024, 200, 1664, 680};
  Scene.Desktop.Change({Primary(), FakeMonitor(2, Moved)}, TWindowMoves::None);
  Notify(Scene.Window(), kDisplayChanged);
  EXPECT_TRUE(Same(ClientOnScreen(Scene.Window()), Moved));
  EXPECT_EQ(Scene.World.ResetParameters.size(), Resets) << "the mode is still the carousel's";
}

// A monitor plugged in while full screen makes a desktop of other monitors
// too: a new device, full screen on the monitor the window is on, which
// keeps its place among them.
TEST(FullScreenDisplayChangeTest, AMonitorPluggedInGivesANewDeviceOnTheSameMonitor) {
  TWindowScene Scene({FakeMonitor(1, kPictureAtOrigin, true)});
  const std::size_t Devices = Scene.World.DeviceRequests.size();
  Scene.World.AdapterMonitors = TwoAdapters();
  Scene.Desktop.Change({FakeMonitor(1, kPictureAtOrigin, true), FakeMonitor(2, kSecond)},
                       TWindowMoves::AsWindows);
  Notify(Scene.Window(), kDisplayChanged);
  EXPECT_EQ(Scene.World.DeviceRequests.size(), Devices + 1);
  EXPECT_EQ(Scene.World.DeviceRequests.back().Windowed, FALSE);
  EXPECT_EQ(Scene.World.DeviceAdapter, 0u);
  ExpectFullScreenOn(Scene.Window(), kPictureAtOrigin);
  EXPECT_TRUE(Scene.Desktop.ModesSet.empty());
  EXPECT_EQ(Scene.World.Calls.back().Name, "Present");
}

// Full screen on a monitor taken off the desktop, where no new device can
// be had on the one left: one message and the end of the run, nothing drawn.
TEST(FullScreenDisplayChangeTest, AMonitorTakenAwayWithoutANewDeviceEndsWithOneMessage) {
  TWindowScene Scene(SideBySide(), TwoAdapters());
  Scene.FullScreenOnTheSecond();
  Scene.Desktop.Change({Primary()}, TWindowMoves::None);
  Scene.World.AdapterMonitors = {FakeMonitorHandle(1)};
  Scene.World.NextResults["CreateDevice"] = {kRefused, kRefused};
  Scene.World.Calls.clear();
  Notify(Scene.Window(), kDisplayChanged);
  EXPECT_EQ(Scene.Reports, std::vector<std::string>{kNoDisplayMessage});
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(Scene.World.Device, nullptr);
  EXPECT_EQ(Scene.IndexOfCall("Present", 1), Scene.World.Calls.size()) << "nothing drawn";
}

// Full screen, a display change that finds no monitors (the system cannot
// tell for a moment) is looked at again at the next frames, until the
// desktop has monitors: then the monitor taken away meanwhile is seen.
TEST(FullScreenDisplayChangeTest, NoMonitorsForAMomentIsLookedAtAgain) {
  TWindowScene Scene(SideBySide(), TwoAdapters());
  Scene.FullScreenOnTheSecond();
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

// Into the window, the desktop has its own mode back: the runtimes give it
// as full screen ends, not all always in time. A monitor still at the
// carousel's mode then is given it by the carousel; one the runtime gave it
// already is left alone.
TEST(FullScreenLeftTest, TheDesktopHasItsOwnModeInTheWindow) {
  for (const bool RuntimeGaveItBack : {false, true}) {
    SCOPED_TRACE(RuntimeGaveItBack ? "the runtime gave it back" : "the runtime left it");
    TWindowScene Scene({FakeMonitor(1, kPictureAtOrigin, true)});
    Scene.Desktop.OwnModes[L"\\\\.\\DISPLAY1"] = {1024, 768};
    if (RuntimeGaveItBack) {
      Scene.World.OnModeChange = [&Scene](HWND, const D3DPRESENT_PARAMETERS& Parameters) {
        if (Parameters.Windowed != FALSE) Scene.Desktop.Change({Primary()}, TWindowMoves::None);
      };
    }
    PressAltEnter();
    EXPECT_EQ(Scene.Desktop.ModesRestored.size(), RuntimeGaveItBack ? 0u : 1u);
    ExpectFramedAt(Scene.Window(), CentredOn(kScreen, FramedSize()));
  }
}

// Back in the window, the monitor has the size it had before full screen,
// whatever mode the desktop keeps as its own: Windows keeps the desktop's,
// Wine the last one set (the carousel's, which giving the mode back leaves
// as it is). A device made anew while the monitor still had the picture's
// size does not take that for the monitor's own.
struct TOwnModeCase {
  const char* Name;
  bool KeptModeIsTheOwn;
  int NewDevicesFullScreen;
  bool SetBySize;
};

// clang-format off
const TOwnModeCase kOwnModes[] = {
  {"TheKeptModeIsTheDesktops",             true,  1, false},
  {"TheKeptModeIsTheCarousels",            false, 1, true},
  {"MadeAnewAtThePicturesSize",            false, 2, true},
};
// clang-format on

class FullScreenOwnModeTest : public testing::TestWithParam<TOwnModeCase> {};

TEST_P(FullScreenOwnModeTest, TheMonitorHasItsOwnSizeInTheWindow) {
  const TOwnModeCase& C = GetParam();
  TWindowScene Scene;
  if (C.KeptModeIsTheOwn) Scene.Desktop.OwnModes[L"\\\\.\\DISPLAY1"] = {1024, 768};
  // Full screen takes the picture's mode; the window leaves it.
  Scene.World.OnModeChange = [&Scene](HWND, const D3DPRESENT_PARAMETERS& Parameters) {
    if (Parameters.Windowed == FALSE)
      Scene.Desktop.Change({FakeMonitor(1, kPictureAtOrigin, true)}, TWindowMoves::None);
  };
  for (int Device = 0; Device < C.NewDevicesFullScreen; ++Device)
    Scene.Make(TChange::NewDeviceFullScreen);
  ASSERT_EQ(Scene.World.DeviceRequests.back().Windowed, FALSE);
  PressAltEnter();
  ASSERT_EQ(Scene.Desktop.Layout.size(), 1u);
  EXPECT_TRUE(EqualRect(&Scene.Desktop.Layout[0].Area, &kScreen));
  EXPECT_EQ(Scene.Desktop.ModesRestored, std::vector<std::wstring>{L"\\\\.\\DISPLAY1"});
  if (C.SetBySize) {
    ASSERT_EQ(Scene.Desktop.ModesSet.size(), 1u);
    EXPECT_EQ(Scene.Desktop.ModesSet[0].BitsPerPixel, TDesktop::kBitsAsTheyAre);
  } else {
    EXPECT_TRUE(Scene.Desktop.ModesSet.empty());
  }
  ExpectFramedAt(Scene.Window(), CentredOn(kScreen, FramedSize()));
}

INSTANTIATE_TEST_SUITE_P(KeptModes, FullScreenOwnModeTest, testing::ValuesIn(kOwnModes),
                         TCaseName());

// Another program switched the display away from the carousel's mode, and
// the runtime reported no loss: the next frame's start sets the mode again
// and resets the device full screen in it; where the display no longer has
// the mode, or full screen is refused, the carousel goes on in its window,
// and a mode it set itself goes back to the desktop (whose own is the
// screen's, 1024 x 768).
struct TModeTakenCase {
  const char* Name;
  RECT Display;  // as the other program left it
  bool ModeRefused;
  std::deque<HRESULT> ResetResults;
  std::vector<BOOL> ResetsWindowed;
  RECT WindowOn;  // the display the window is centred on, in the window
};

constexpr RECT kNone{};

// clang-format off
const TModeTakenCase kModesTaken[] = {
  {"SetAgainAndResetFullScreen",         {0, 0, 800, 600}, false, {D3D_OK},           {FALSE},       kNone},
  {"AsWideButNotAsHighIsSetAgain",       {0, 0, 640, 400}, false, {D3D_OK},           {FALSE},       kNone},
  {"AsHighButNotAsWideIsSetAgain",       {0, 0, 720, 480}, false, {D3D_OK},           {FALSE},       kNone},
  {"FullScreenRefusedGoesOnInTheWindow", {0, 0, 800, 600}, false, {kRefused, D3D_OK}, {FALSE, TRUE}, kScreen},
  {"ModeRefusedGoesOnInTheWindow",       {0, 0, 800, 600}, true,  {D3D_OK},           {TRUE},        {0, 0, 800, 600}},
};
// clang-format on

class FullScreenModeTakenTest : public testing::TestWithParam<TModeTakenCase> {};

TEST_P(FullScreenModeTakenTest, TheDeviceTakesItsModeBack) {
  const TModeTakenCase& C = GetParam();
  TWindowScene Scene({FakeMonitor(1, {0, 0, 640, 480}, true)});
  Scene.Desktop.OwnModes[L"\\\\.\\DISPLAY1"] = {1024, 768};
  Scene.World.NextResults["Reset"] = C.ResetResults;
  Scene.Desktop.ModesRefused = C.ModeRefused;
  Scene.Desktop.Change({FakeMonitor(1, C.Display, true)}, TWindowMoves::None);
  Notify(Scene.Window(), kDisplayChanged);
  ASSERT_EQ(Scene.Desktop.ModesSet.size(), 1u);
  EXPECT_EQ(Scene.Desktop.ModesSet[0].DeviceName, L"\\\\.\\DISPLAY1");
  EXPECT_EQ(Scene.Desktop.ModesSet[0].Size.cx, 640);
  EXPECT_EQ(Scene.Desktop.ModesSet[0].Size.cy, 480);
  EXPECT_EQ(Scene.Desktop.ModesSet[0].BitsPerPixel, 32);
  std::vector<BOOL> ResetsWindowed;
  for (const D3DPRESENT_PARAMETERS& Reset : Scene.World.ResetParameters)
    ResetsWindowed.push_back(Reset.Windowed != FALSE);
  EXPECT_EQ(ResetsWindowed, C.ResetsWindowed);
  EXPECT_EQ(Scene.World.Calls.back().Name, "Present") << "the frame after it draws";
  ExpectShownInFrontWithTheKeyboard(Scene.Window());
  const bool SetAndLeft = C.ResetsWindowed.back() && !C.ModeRefused;
  EXPECT_EQ(Scene.Desktop.ModesRestored.size(), SetAndLeft ? 1u : 0u);
  if (C.ResetsWindowed.back()) ExpectFramedAt(Scene.Window(), CentredOn(C.WindowOn, FramedSize()));
  // Once is enough: the next frame draws undisturbed.
  Scene.World.Calls.clear();
  Tick();
  ASSERT_FALSE(Scene.World.Calls.empty());
  EXPECT_EQ(Scene.World.Calls.front().Name, "Clear");
}

INSTANTIATE_TEST_SUITE_P(Displays, FullScreenModeTakenTest, testing::ValuesIn(kModesTaken),
                         TCaseName());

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

constexpr RECT kBesideThePicture{640, 0, 1664, 768};
constexpr RECT kSmallSecond{1024, 0, 1664, 480};

// A new full-screen device whose monitor a change told on the way leaves
// at another size than the picture's (the runtime set the mode, and the
// monitor had its own again by the time the device was made): the change
// is followed at the next frames as any other, the mode set once, and
// where that does not take (another size, or refused as Windows may refuse
// a mode it listed), the carousel goes on in its window.
struct TModeLeftCase {
  const char* Name;
  std::optional<SIZE> SetLeaves;
  bool Refused;
  bool StaysFullScreen;
};

// clang-format off
const TModeLeftCase kModesLeft[] = {
  {"TheModeSetTakes",            std::nullopt,      false, true},
  {"TheModeSetLeavesAnotherSize", SIZE{1024, 768},  false, false},
  {"TheModeSetIsRefused",        std::nullopt,      true,  false},
};
// clang-format on

class FullScreenModeLeftTest : public testing::TestWithParam<TModeLeftCase> {};

TEST_P(FullScreenModeLeftTest, AMonitorLeftWithoutTheModeAsTheDeviceIsMadeIsFollowed) {
  const TModeLeftCase& C = GetParam();
  TWindowScene Scene({FakeMonitor(1, kPictureAtOrigin, true), FakeMonitor(2, kBesideThePicture)},
                     TwoAdapters());
  const TMonitors Left{Named(FakeMonitor(2, kScreen, true), 1)};
  Scene.World.AdapterMonitors = {Left[0].Handle};
  Scene.Desktop.SetModesLeave = C.SetLeaves;
  Scene.Desktop.ModesRefused = C.Refused;
  Scene.World.OnModeChange = [&Scene](HWND, const D3DPRESENT_PARAMETERS&) {
    SendMessageW(Scene.Window(), WM_DISPLAYCHANGE, 32, 0);
  };
  Scene.Desktop.Change(Left, TWindowMoves::None);
  Notify(Scene.Window(), kDisplayChanged);
  ASSERT_EQ(Scene.World.DeviceRequests.size(), 2u) << "no new device";
  ASSERT_EQ(Scene.Desktop.ModesSet.size(), 1u);
  EXPECT_EQ(Scene.Desktop.ModesSet[0].DeviceName, L"\\\\.\\DISPLAY1");
  EXPECT_EQ(Scene.Desktop.ModesSet[0].Size.cx, 640);
  EXPECT_EQ(Scene.Desktop.ModesSet[0].Size.cy, 480);
  if (C.StaysFullScreen) {
    ExpectFullScreenOn(Scene.Window(), kPictureAtOrigin);
  } else {
    ASSERT_FALSE(Scene.World.ResetParameters.empty());
    EXPECT_NE(Scene.World.ResetParameters.back().Windowed, FALSE) << "in the window at the end";
  }
  EXPECT_EQ(Scene.World.Calls.back().Name, "Present");
  EXPECT_TRUE(Scene.Reports.empty());
}

INSTANTIATE_TEST_SUITE_P(Displays, FullScreenModeLeftTest, testing::ValuesIn(kModesLeft),
                         TCaseName());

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
                         TCaseAndMovesName());

}  // namespace
