// The carousel's window, on the recording fake of Direct3D: after every
// change of mode it is visible, styled, placed, active and holding the
// keyboard, whatever the runtime did to it on the way; it comes back from
// full screen where the user left it; and a change of the display or of
// its work area places it again. Run on a 1024 x 768 display of its own,
// which holds the framed window.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/Unit1_frame.h"
#include "app/carousel_display.h"
#include "app/carousel_window.h"
#include "platform/window/client_on_screen.h"
#include "tests/app/window_checks.h"
#include "tests/app/window_scene.h"

namespace {

using TChangeAndHabit = std::tuple<TChange, THabit>;

class WindowAfterAChangeTest : public testing::TestWithParam<TChangeAndHabit> {};

// The form's resource place does not fit this work area: centred, as at
// every first windowed placement.
TEST_P(WindowAfterAChangeTest, IsTheCarouselsWindowForTheMode) {
  const auto [Change, Habit] = GetParam();
  TWindowScene Scene;
  Scene.Play(Habit);
  Scene.Make(Change);
  ASSERT_TRUE(Scene.Reports.empty()) << Scene.Reports.front();
  const HWND Window = Scene.Window();
  ExpectShownInFrontWithTheKeyboard(Window);
  if (EndsInTheWindow(Change)) {
    ExpectFramedAt(Window, CentredOn(kScreen, FramedSize()));
    EXPECT_EQ(Form1->BorderStyle(), bsSingle);
    const auto Place = PlaceOfTheWindow(*Form1);
    const POINT Centred = CentredOn(kScreen, FramedSize());
    EXPECT_TRUE(Place && Place->left == Centred.x && Place->top == Centred.y);
  } else {
    ExpectFullScreenOn(Window, kScreen);
    // Whoever took the frame away, the form knows it has none: the place of a
    // full-screen window is not one to put a framed window back at.
    EXPECT_EQ(Form1->BorderStyle(), bsNone);
    EXPECT_FALSE(PlaceOfTheWindow(*Form1).has_value());
  }
  // A runtime's own full-screen window is kept as it made it, topmost.
  if (Habit == THabit::CoversTheMonitor && !EndsInTheWindow(Change)) {
    EXPECT_NE(GetWindowLongPtrW(Window, GWL_STYLE) & WS_POPUP, 0);
    EXPECT_NE(GetWindowLongPtrW(Window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  }
  // The next tick draws into it.
  Scene.World.Calls.clear();
  Tick();
  ASSERT_FALSE(Scene.World.Calls.empty());
  EXPECT_EQ(Scene.World.Calls.back().Name, "Present");
}

const TChange kChanges[] = {TChange::AltEnterToTheWindow, TChange::AltEnterToFullScreen,
                            TChange::FallBackAfterARefusedReset, TChange::NewDeviceInTheWindow,
                            TChange::NewDeviceFullScreen};
const THabit kHabits[] = {THabit::LeavesIt,
                          THabit::HidesIt,
                          THabit::RestylesIt,
                          THabit::SizesItToTheMonitor,
                          THabit::GivesTheFocusElsewhere,
                          THabit::CoversTheMonitor};

std::string ChangeAndHabitName(const testing::TestParamInfo<TChangeAndHabit>& Info) {
  return std::string(NameOf(std::get<0>(Info.param))) + "_" + NameOf(std::get<1>(Info.param));
}

INSTANTIATE_TEST_SUITE_P(Runtimes, WindowAfterAChangeTest,
                         testing::Combine(testing::ValuesIn(kChanges), testing::ValuesIn(kHabits)),
                         ChangeAndHabitName);

// A minimised window stays so through a change: it shows when the user
// brings it back, not before.
TEST(WindowAfterAChangeMinimisedTest, StaysMinimised) {
  TWindowScene Scene;
  PressAltEnter();
  ShowWindow(Scene.Window(), SW_MINIMIZE);
  Scene.Make(TChange::NewDeviceInTheWindow);
  EXPECT_TRUE(IsIconic(Scene.Window()));
}

// The ways back from full screen into the window.
enum class TWayBack { AltEnter, FallBackAfterARefusedReset, NewDeviceInTheWindow };

const char* NameOf(TWayBack Way) {
  switch (Way) {
    case TWayBack::AltEnter: return "AltEnter";
    case TWayBack::FallBackAfterARefusedReset: return "FallBackAfterARefusedReset";
    case TWayBack::NewDeviceInTheWindow: return "NewDeviceInTheWindow";
  }
  return "?";
}

void GoBack(TWindowScene& Scene, TWayBack Way) {
  switch (Way) {
    case TWayBack::AltEnter: PressAltEnter(); break;
    case TWayBack::FallBackAfterARefusedReset:
      Scene.Make(TChange::FallBackAfterARefusedReset);
      break;
    case TWayBack::NewDeviceInTheWindow: Scene.Make(TChange::NewDeviceInTheWindow); break;
  }
}

struct TPlaceCase {
  const char* Name;
  TWayBack Way;
  bool TwoMonitors;
  POINT UsersPlace;  // where the user moved the framed window
};

void PrintTo(const TPlaceCase& Case, std::ostream* Out) { *Out << Case.Name; }

// clang-format off
const TPlaceCase kPlaces[] = {
  {"AltEnter",                        TWayBack::AltEnter,                   false, {103, 80}},
  {"FallBackAfterARefusedReset",      TWayBack::FallBackAfterARefusedReset, false, {103, 80}},
  {"NewDeviceInTheWindow",            TWayBack::NewDeviceInTheWindow,       false, {103, 80}},
  // Across both monitors: all of the picture on one or the other.
  {"AltEnterAcrossTwoMonitors",       TWayBack::AltEnter,                   true,  {700, 99}},
  {"FallBackAcrossTwoMonitors",       TWayBack::FallBackAfterARefusedReset, true,  {700, 99}},
  {"NewDeviceAcrossTwoMonitors",      TWayBack::NewDeviceInTheWindow,       true,  {700, 99}},
  {"AltEnterOnTheSecondMonitor",      TWayBack::AltEnter,                   true,  {1200, 150}},
};
// clang-format on

class WindowPlaceTest : public testing::TestWithParam<TPlaceCase> {};

// Moved by the user, then full screen: the window comes back to that place,
// whoever moved it on the way, on one monitor or across two.
TEST_P(WindowPlaceTest, ComesBackWhereTheUserLeftIt) {
  const TPlaceCase& C = GetParam();
  TWindowScene Scene(C.TwoMonitors ? SideBySide() : TMonitors{Primary()},
                     C.TwoMonitors ? TwoAdapters() : std::vector<HMONITOR>{});
  PressAltEnter();
  MoveTo(Scene.Window(), C.UsersPlace);
  PressAltEnter();
  Scene.Play(THabit::SizesItToTheMonitor);
  GoBack(Scene, C.Way);
  ExpectFramedAt(Scene.Window(), C.UsersPlace);
  ExpectShownInFrontWithTheKeyboard(Scene.Window());
}

INSTANTIATE_TEST_SUITE_P(WaysBack, WindowPlaceTest, testing::ValuesIn(kPlaces),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A place that shares a line or a column with where the carousel put the
// window is the user's all the same.
TEST(WindowPlaceTest, AMoveAlongOneAxisIsTheUsersPlaceToo) {
  for (const bool Across : {true, false}) {
    SCOPED_TRACE(Across ? "across" : "up");
    TWindowScene Scene;
    PressAltEnter();
    const POINT PutAt = CentredOn(kScreen, FramedSize());
    const POINT Moved = Across ? POINT{PutAt.x - 90, PutAt.y} : POINT{PutAt.x, PutAt.y - 70};
    MoveTo(Scene.Window(), Moved);
    PressAltEnter();
    PressAltEnter();
    ExpectFramedAt(Scene.Window(), Moved);
  }
}

class WindowPlaceGoneTest : public testing::TestWithParam<TWayBack> {};

// The place no longer lies wholly on the work area (the taskbar moved over
// it meanwhile): centred, as at start-up.
TEST_P(WindowPlaceGoneTest, IsCentredWhenThatPlaceIsNoLongerOnTheWorkArea) {
  TWindowScene Scene;
  PressAltEnter();
  MoveTo(Scene.Window(), {103, 80});
  PressAltEnter();
  const RECT WorkArea{200, 0, 1024, 768};
  Scene.Desktop.Change({Primary(WorkArea)}, TWindowMoves::None);
  GoBack(Scene, GetParam());
  ExpectFramedAt(Scene.Window(), CentredOn(WorkArea, FramedSize()));
}

INSTANTIATE_TEST_SUITE_P(WaysBack, WindowPlaceGoneTest,
                         testing::Values(TWayBack::AltEnter, TWayBack::FallBackAfterARefusedReset,
                                         TWayBack::NewDeviceInTheWindow),
                         [](const auto& Info) { return std::string(NameOf(Info.param)); });

// A fresh start in the window places it as the form's description says,
// where that lies on the work area.
TEST(WindowPlaceStartTest, AFreshStartTakesTheFormsPlace) {
  TFakeDisplayScene Scene;
  const TFakeDesktop Large({FakeMonitor(1, {0, 0, 1600, 1200}, true)});
  Scene.World.NextResults["CreateDevice"] = {kRefused};
  Form1->Show();
  ExpectFramedAt(Form1->Handle(),
                 {Form1Resource.Form.Properties.Left, Form1Resource.Form.Properties.Top});
}

enum class TWhere { Kept, Centred, CentredBorderless };

struct TDisplayChangeCase {
  const char* Name;
  POINT Before;  // the framed window's top-left, where the user left it
  RECT Area;     // the display after the change
  RECT WorkArea;
  TNotice Notice;
  TWhere Where;
};

void PrintTo(const TDisplayChangeCase& Case, std::ostream* Out) { *Out << Case.Name; }

// clang-format off
const TDisplayChangeCase kDisplayChanges[] = {
  {"KeptWhereItStillLiesOnTheWorkArea",  {50, 40},   {0, 0, 800, 600}, {0, 0, 800, 600},  kDisplayChanged,   TWhere::Kept},
  {"CentredWhenItRunsOffIt",             {300, 250}, {0, 0, 800, 600}, {0, 0, 800, 600},  kDisplayChanged,   TWhere::Centred},
  {"BorderlessWhenTheFrameNoLongerFits", {50, 40},   {0, 0, 660, 500}, {0, 0, 660, 500},  kDisplayChanged,   TWhere::CentredBorderless},
  {"CentredWhenTheTaskbarCoversIt",      {300, 250}, kScreen,          {0, 0, 1024, 700}, kWorkAreaChanged,  TWhere::Centred},
  {"CentredWhenTheChangeWentUntold",     {300, 250}, {0, 0, 800, 600}, {0, 0, 800, 600},  kNothingTold,      TWhere::Centred},
  {"CentredWhenTheTaskbarMovedUntold",   {300, 250}, kScreen,          {0, 0, 1024, 700}, kNothingTold,      TWhere::Centred},
  // Placed again, a window running off the display would be centred.
  {"OtherSettingsMoveNothing",           {500, 400}, kScreen,          kScreen,           kWallpaperChanged, TWhere::Kept},
};
// clang-format on

// Each as Wine leaves the windows and as Windows moves them: the system's
// moves are not the user's, and the user's place is kept through them.
using TDisplayChangeAndMoves = std::tuple<TDisplayChangeCase, TWindowMoves>;

class WindowDisplayChangeTest : public testing::TestWithParam<TDisplayChangeAndMoves> {};

TEST_P(WindowDisplayChangeTest, PlacesTheWindowAgainAsAtStartUp) {
  const auto& [C, Moves] = GetParam();
  TWindowScene Scene;
  PressAltEnter();
  MoveTo(Scene.Window(), C.Before);
  Scene.Desktop.Change({FakeMonitor(1, C.Area, C.WorkArea, true)}, Moves);
  Notify(Scene.Window(), C.Notice);
  switch (C.Where) {
    case TWhere::Kept: ExpectFramedAt(Scene.Window(), C.Before); break;
    case TWhere::Centred:
      ExpectFramedAt(Scene.Window(), CentredOn(C.WorkArea, FramedSize()));
      break;
    case TWhere::CentredBorderless: ExpectBorderlessCentredOn(Scene.Window(), C.WorkArea); break;
  }
  // The display as it was: back where the user left it.
  Scene.Desktop.Change({Primary()}, Moves);
  Notify(Scene.Window(), C.Notice);
  ExpectFramedAt(Scene.Window(), C.Before);
}

INSTANTIATE_TEST_SUITE_P(Displays, WindowDisplayChangeTest,
                         testing::Combine(testing::ValuesIn(kDisplayChanges),
                                          testing::ValuesIn(kBothWaysOfMoving)),
                         [](const auto& Info) {
                           return std::string(std::get<0>(Info.param).Name) + "_" +
                                  NameOf(std::get<1>(Info.param));
                         });

// Asking for the monitors is slow in places: in the window, with nothing
// changing, they are asked for once every 25 frames, whichever frame the
// count starts at (650 frames hold 26 periods of 25, and 25 of 26).
TEST(WindowDisplayChangeTest, TheMonitorsAreAskedForOnceEvery25Frames) {
  TWindowScene Scene;
  PressAltEnter();
  Tick();
  const int Before = Scene.Desktop.TimesAsked;
  for (int Frame = 0; Frame < 650; ++Frame) Tick();
  EXPECT_EQ(Scene.Desktop.TimesAsked - Before, 26);
}

// A passing change moves the window (borderless on a small display, centred
// on a smaller one); the display large again, it is back at the user's
// place, with its frame.
struct TPassingChangeCase {
  const char* Name;
  POINT UsersPlace;
  RECT Meanwhile;  // the display while the change lasts
};

void PrintTo(const TPassingChangeCase& Case, std::ostream* Out) { *Out << Case.Name; }

// clang-format off
const TPassingChangeCase kPassingChanges[] = {
  {"TheFrameComesBackWithTheUsersPlace", {50, 40},   {0, 0, 660, 500}},
  {"CentredAndBackAtTheUsersPlace",      {300, 250}, {0, 0, 800, 600}},
};
// clang-format on

using TPassingChangeAndMoves = std::tuple<TPassingChangeCase, TWindowMoves>;

class WindowPassingChangeTest : public testing::TestWithParam<TPassingChangeAndMoves> {};

TEST_P(WindowPassingChangeTest, ReturnsToTheUsersPlace) {
  const auto& [C, Moves] = GetParam();
  TWindowScene Scene;
  PressAltEnter();
  MoveTo(Scene.Window(), C.UsersPlace);
  Scene.Desktop.Change({FakeMonitor(1, C.Meanwhile, true)}, Moves);
  Notify(Scene.Window(), kDisplayChanged);
  Scene.Desktop.Change({Primary()}, Moves);
  Notify(Scene.Window(), kDisplayChanged);
  ExpectFramedAt(Scene.Window(), C.UsersPlace);
}

INSTANTIATE_TEST_SUITE_P(Displays, WindowPassingChangeTest,
                         testing::Combine(testing::ValuesIn(kPassingChanges),
                                          testing::ValuesIn(kBothWaysOfMoving)),
                         [](const auto& Info) {
                           return std::string(std::get<0>(Info.param).Name) + "_" +
                                  NameOf(std::get<1>(Info.param));
                         });

// Moved by the user while the small display lasts: that is the user's place
// from then on.
TEST(WindowDisplayChangeTest, AMoveDuringTheChangeIsTheUsersNewPlace) {
  for (const TWindowMoves Moves : kBothWaysOfMoving) {
    SCOPED_TRACE(NameOf(Moves));
    TWindowScene Scene;
    PressAltEnter();
    MoveTo(Scene.Window(), {300, 250});
    Scene.Desktop.Change({FakeMonitor(1, {0, 0, 800, 600}, true)}, Moves);
    Notify(Scene.Window(), kDisplayChanged);
    MoveTo(Scene.Window(), {20, 30});
    Scene.Desktop.Change({Primary()}, Moves);
    Notify(Scene.Window(), kDisplayChanged);
    ExpectFramedAt(Scene.Window(), {20, 30});
  }
}

// Minimised while the display changes: restored, it is on the new work area,
// framed or not by the same rules.
TEST(WindowDisplayChangeTest, AMinimisedWindowIsRestoredOntoTheNewWorkArea) {
  TWindowScene Scene;
  PressAltEnter();
  MoveTo(Scene.Window(), {300, 250});
  ShowWindow(Scene.Window(), SW_MINIMIZE);
  const RECT Smaller{0, 0, 800, 600};
  Scene.Desktop.Change({FakeMonitor(1, Smaller, true)}, TWindowMoves::None);
  Notify(Scene.Window(), kDisplayChanged);
  EXPECT_TRUE(IsIconic(Scene.Window()));
  ShowWindow(Scene.Window(), SW_RESTORE);
  ExpectFramedAt(Scene.Window(), CentredOn(Smaller, FramedSize()));
}

// The second monitor taken off the desktop: a window that was on it comes
// onto the one left, whole, whether the system moved it there or not.
TEST(WindowDisplayChangeTest, AWindowOnAMonitorTakenAwayComesOntoTheOneLeft) {
  for (const TWindowMoves Moves : kBothWaysOfMoving) {
    SCOPED_TRACE(NameOf(Moves));
    TWindowScene Scene(SideBySide(), TwoAdapters());
    PressAltEnter();
    MoveTo(Scene.Window(), {1200, 150});
    Scene.Desktop.Change({Primary()}, Moves);
    Notify(Scene.Window(), kDisplayChanged);
    ExpectFramedAt(Scene.Window(), CentredOn(kScreen, FramedSize()));
    // Plugged in again: back where the user left it.
    Scene.Desktop.Change(SideBySide(), Moves);
    Notify(Scene.Window(), kDisplayChanged);
    ExpectFramedAt(Scene.Window(), {1200, 150});
  }
}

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

void PrintTo(const TModeTakenCase& Case, std::ostream* Out) { *Out << Case.Name; }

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
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Away (another program in front, the runtime minimised the carousel), the
// desktop has its own mode back: given once, by the carousel where the
// runtime did not, and left alone where it did. Back, the device takes the
// carousel's mode again.
TEST(FullScreenAwayTest, TheDesktopGetsItsModeBackOnceWhereTheRuntimeDidNot) {
  TWindowScene Scene({FakeMonitor(1, {0, 0, 640, 480}, true)});
  ShowWindow(Scene.Window(), SW_MINIMIZE);
  Tick();
  Tick();
  EXPECT_EQ(Scene.Desktop.ModesRestored, std::vector<std::wstring>{L"\\\\.\\DISPLAY1"});
  // The mode given back reaches the carousel as a display change.
  Scene.Desktop.Change({Primary()}, TWindowMoves::None);
  SendMessageW(Scene.Window(), WM_DISPLAYCHANGE, 32, 0);
  Tick();
  EXPECT_TRUE(Scene.World.ResetParameters.empty()) << "nothing is reset while away";
  ShowWindow(Scene.Window(), SW_RESTORE);
  Tick();
  ASSERT_EQ(Scene.World.ResetParameters.size(), 1u);
  EXPECT_EQ(Scene.World.ResetParameters[0].Windowed, FALSE);
  EXPECT_EQ(Scene.Desktop.ModesRestored.size(), 1u);
}

// A display opened anew has not been away, whatever the one before it was
// when it closed: its first time away gives the desktop its mode too.
TEST(FullScreenAwayTest, ADisplayOpenedAnewStartsAtHome) {
  for (int Run = 0; Run < 2; ++Run) {
    SCOPED_TRACE(Run);
    TWindowScene Scene({FakeMonitor(1, {0, 0, 640, 480}, true)});
    ShowWindow(Scene.Window(), SW_MINIMIZE);
    Tick();
    EXPECT_EQ(Scene.Desktop.ModesRestored, std::vector<std::wstring>{L"\\\\.\\DISPLAY1"});
  }
}

TEST(FullScreenAwayTest, AModeTheRuntimeGaveBackIsLeftAlone) {
  TWindowScene Scene({FakeMonitor(1, {0, 0, 640, 480}, true)});
  Scene.Desktop.Change({Primary()},
                       TWindowMoves::None);  // the runtime gave the desktop its mode as it went
  ShowWindow(Scene.Window(), SW_MINIMIZE);
  Tick();
  EXPECT_TRUE(Scene.Desktop.ModesRestored.empty());
}

// Full screen goes to the monitor the window is on, through the adapter that
// drives it: a new device where that is not the device's adapter, the same
// device reset where it is, and the default adapter where none reports that
// monitor.
struct TFullScreenMonitorCase {
  const char* Name;
  POINT Window;                           // the framed window's top-left before Alt+Enter
  std::vector<HMONITOR> AdapterMonitors;  // as each adapter reports its monitor
  bool NewDevice;
  UINT Adapter;  // of the device that shows full screen
  RECT Covers;   // the client area full screen
};

void PrintTo(const TFullScreenMonitorCase& Case, std::ostream* Out) { *Out << Case.Name; }

// clang-format off
const TFullScreenMonitorCase kFullScreenMonitors[] = {
  {"OnTheFirstMonitorTheSameDevice",   {103, 80},   TwoAdapters(),                               false, 0, kScreen},
  {"OnTheSecondMonitorANewDevice",     {1200, 150}, TwoAdapters(),                               true,  1, kSecond},
  {"MostlyOnTheSecond",                {800, 99},   TwoAdapters(),                               true,  1, kSecond},
  {"MostlyOnTheFirst",                 {500, 99},   TwoAdapters(),                               false, 0, kScreen},
  {"NoAdapterReportsTheSecond",        {1200, 150}, {FakeMonitorHandle(1), FakeMonitorHandle(1)}, false, 0, kScreen},
};
// clang-format on

class FullScreenMonitorTest : public testing::TestWithParam<TFullScreenMonitorCase> {};

TEST_P(FullScreenMonitorTest, GoesToTheWindowsMonitor) {
  const TFullScreenMonitorCase& C = GetParam();
  TFakeDisplayScene Scene(/*WithImages=*/true);
  TFakeDesktop Desktop(SideBySide());
  Scene.World.AdapterMonitors = C.AdapterMonitors;
  Form1->Show();
  PressAltEnter();
  MoveTo(Form1->Handle(), C.Window);
  Tick();
  const std::int32_t Frames = FrameCount;
  const std::size_t Devices = Scene.World.DeviceRequests.size();
  PressAltEnter();
  EXPECT_EQ(Scene.World.DeviceRequests.size(), Devices + (C.NewDevice ? 1 : 0));
  EXPECT_EQ(Scene.World.DeviceAdapter, C.Adapter);
  if (C.NewDevice) {
    EXPECT_EQ(Scene.World.DeviceRequests.back().Windowed, FALSE);
  } else {
    ASSERT_FALSE(Scene.World.ResetParameters.empty());
    EXPECT_EQ(Scene.World.ResetParameters.back().Windowed, FALSE) << "the same device, reset";
  }
  ExpectFullScreenOn(Form1->Handle(), C.Covers);
  ExpectShownInFrontWithTheKeyboard(Form1->Handle());
  // The images on the device that shows, the animation where it was.
  Scene.World.Calls.clear();
  Tick();
  EXPECT_EQ(FrameCount, Frames + 1);
  ASSERT_EQ(Scene.World.Textures.size(), 2u);
  EXPECT_EQ(Scene.World.Calls.back().Name, "Present");
  EXPECT_TRUE(Scene.Reports.empty());
}

INSTANTIATE_TEST_SUITE_P(Monitors, FullScreenMonitorTest, testing::ValuesIn(kFullScreenMonitors),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A new device for another adapter lets go of the old textures and the old
// device before it is asked for.
TEST(FullScreenMonitorOrderTest, TheOldDeviceGoesFirst) {
  TFakeDisplayScene Scene(/*WithImages=*/true);
  TFakeDesktop Desktop(SideBySide());
  Scene.World.AdapterMonitors = TwoAdapters();
  Form1->Show();
  PressAltEnter();
  MoveTo(Form1->Handle(), {1200, 150});
  PressAltEnter();
  const std::size_t NewDevice = Scene.IndexOfCall("CreateDevice", 2);
  for (const char* Gone : {"Texture 1", "Texture 2", "Device"}) {
    ASSERT_TRUE(Scene.World.DestroyedAfter.count(Gone)) << Gone;
    EXPECT_LE(Scene.World.DestroyedAfter.at(Gone), NewDevice) << Gone;
  }
}

// Started on a monitor other than the primary, the first device is made on
// its adapter; started on the primary, nothing is asked of the adapters.
struct TStartMonitorCase {
  const char* Name;
  TMonitors Monitors;
  UINT Adapter;
  bool AdaptersAsked;
};

void PrintTo(const TStartMonitorCase& Case, std::ostream* Out) { *Out << Case.Name; }

// The form's place, (785, 554) 319 x 200, on the primary or wholly on the second.
const TStartMonitorCase kStartMonitors[] = {
    {"OnThePrimary", SideBySide(), 0, false},
    {"OnTheSecond",
     {FakeMonitor(1, {0, 0, 700, 768}, true), FakeMonitor(2, {700, 0, 1724, 768})},
     1,
     true},
};

class StartMonitorTest : public testing::TestWithParam<TStartMonitorCase> {};

TEST_P(StartMonitorTest, TheFirstDeviceIsOnTheAdapterOfTheFormsMonitor) {
  const TStartMonitorCase& C = GetParam();
  TFakeDisplayScene Scene;
  TFakeDesktop Desktop(C.Monitors);
  Scene.World.AdapterMonitors = TwoAdapters();
  Form1->Show();
  ASSERT_EQ(Scene.World.DeviceRequests.size(), 1u);
  EXPECT_EQ(Scene.World.DeviceAdapter, C.Adapter);
  EXPECT_EQ(Scene.IndexOfCall("GetAdapterCount", 1) < Scene.World.Calls.size(), C.AdaptersAsked);
}

INSTANTIATE_TEST_SUITE_P(Monitors, StartMonitorTest, testing::ValuesIn(kStartMonitors),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A device made anew keeps the user's mode and place: in the window where
// they were in the window, full screen on the same monitor where they were
// full screen.
TEST(RenewalTest, InTheWindowStaysInTheWindowWhereTheUserLeftIt) {
  TWindowScene Scene;
  PressAltEnter();
  MoveTo(Scene.Window(), {103, 80});
  Tick();
  const std::size_t Devices = Scene.World.DeviceRequests.size();
  Scene.World.NextResults = {{"Present", {D3DERR_DRIVERINTERNALERROR}}};
  Tick();  // the driver error
  Tick();  // a new device
  ASSERT_EQ(Scene.World.DeviceRequests.size(), Devices + 1);
  EXPECT_NE(Scene.World.DeviceRequests.back().Windowed, FALSE) << "no full screen asked for";
  ExpectFramedAt(Scene.Window(), {103, 80});
  ExpectShownInFrontWithTheKeyboard(Scene.Window());
}

TEST(RenewalTest, FullScreenStaysFullScreenOnItsMonitor) {
  TWindowScene Scene(SideBySide(), TwoAdapters());
  PressAltEnter();
  MoveTo(Scene.Window(), {1200, 150});
  PressAltEnter();  // full screen on the second monitor
  ASSERT_EQ(Scene.World.DeviceAdapter, 1u);
  Scene.World.NextResults = {{"Present", {D3DERR_DRIVERINTERNALERROR}}};
  Tick();
  Tick();
  EXPECT_EQ(Scene.World.DeviceRequests.back().Windowed, FALSE);
  EXPECT_EQ(Scene.World.DeviceAdapter, 1u);
  ExpectFullScreenOn(Scene.Window(), kSecond);
  EXPECT_TRUE(Scene.Reports.empty());
}

// Full screen on a monitor taken off the desktop: a new device on the one
// left, full screen there or else in the window, and then frames; never a
// device made at every tick.
TEST(FullScreenDisplayChangeTest, AMonitorTakenAwayEndsInThePictureOnTheOneLeft) {
  TWindowScene Scene(SideBySide(), TwoAdapters());
  PressAltEnter();
  MoveTo(Scene.Window(), {1200, 150});
  PressAltEnter();
  ASSERT_EQ(Scene.World.DeviceAdapter, 1u);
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

// Full screen in the runtime's own window (one that covers the monitor,
// which the carousel leaves as it is), made anew, then back in the window:
// where the user left it, not where full screen was.
TEST(RenewalTest, BackFromAFullScreenRenewalToTheUsersPlace) {
  TWindowScene Scene;
  PressAltEnter();
  MoveTo(Scene.Window(), {103, 80});
  Scene.Play(THabit::CoversTheMonitor);
  PressAltEnter();
  Scene.World.NextResults = {{"Present", {D3DERR_DRIVERINTERNALERROR}}};
  Tick();
  Tick();  // a new device, full screen
  ASSERT_EQ(Scene.World.DeviceRequests.back().Windowed, FALSE);
  PressAltEnter();
  ExpectFramedAt(Scene.Window(), {103, 80});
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

// Minimised in the window while the display changes, where the user's
// place still lies on the new work area: restored, it is there.
TEST(WindowDisplayChangeTest, AMinimisedWindowKeepsTheUsersPlaceWhereItStillFits) {
  TWindowScene Scene;
  PressAltEnter();
  MoveTo(Scene.Window(), {103, 80});
  ShowWindow(Scene.Window(), SW_MINIMIZE);
  Scene.Desktop.Change({FakeMonitor(1, {0, 0, 800, 600}, true)}, TWindowMoves::None);
  Notify(Scene.Window(), kDisplayChanged);
  ShowWindow(Scene.Window(), SW_RESTORE);
  ExpectFramedAt(Scene.Window(), {103, 80});
}

// Placed again after a display change, the window is the user's once more:
// dragged partly off the work area, it stays there at the next frames.
TEST(WindowDisplayChangeTest, ADragAfterTheChangeIsLeftAlone) {
  TWindowScene Scene;
  PressAltEnter();
  Scene.Desktop.Change({FakeMonitor(1, {0, 0, 800, 600}, true)}, TWindowMoves::AsWindows);
  Notify(Scene.Window(), kDisplayChanged);
  MoveTo(Scene.Window(), {500, 400});
  Tick();
  Tick();
  ExpectFramedAt(Scene.Window(), {500, 400});
}

// The desktop's mode is given back at the first frame away, once however
// long the time away lasts, and again at each time away after.
TEST(FullScreenAwayTest, EachTimeAwayGivesTheModeOnceFromItsFirstFrame) {
  TWindowScene Scene({FakeMonitor(1, {0, 0, 640, 480}, true)});
  const std::vector<std::wstring> Once{L"\\\\.\\DISPLAY1"};
  Tick();  // a frame full screen first, as every run has
  ShowWindow(Scene.Window(), SW_MINIMIZE);
  Tick();
  EXPECT_EQ(Scene.Desktop.ModesRestored, Once);
  Tick();
  Tick();
  EXPECT_EQ(Scene.Desktop.ModesRestored, Once)
      << "the monitor kept the mode: given once all the same";
  ShowWindow(Scene.Window(), SW_RESTORE);
  Tick();
  ShowWindow(Scene.Window(), SW_MINIMIZE);
  Tick();
  EXPECT_EQ(Scene.Desktop.ModesRestored.size(), 2u);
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

// Full screen on a monitor taken off the desktop, where no new device can
// be had on the one left: one message and the end of the run, nothing drawn.
TEST(FullScreenDisplayChangeTest, AMonitorTakenAwayWithoutANewDeviceEndsWithOneMessage) {
  TWindowScene Scene(SideBySide(), TwoAdapters());
  PressAltEnter();
  MoveTo(Scene.Window(), {1200, 150});
  PressAltEnter();
  ASSERT_EQ(Scene.World.DeviceAdapter, 1u);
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

}  // namespace
