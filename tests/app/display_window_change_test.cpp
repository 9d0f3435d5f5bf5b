// The window when the display changes under it (another resolution, a
// monitor taken away, a moved taskbar, a change the system did not tell
// of): placed again by the start-up rules, back where the user left it once
// the display lets it; the system's own moves of it are not the user's.
#include <gtest/gtest.h>

#include <tuple>

#include "tests/app/window_checks.h"
#include "tests/app/window_scene.h"
#include "tests/support/case_names.h"

namespace {

using case_names::PrintTo;

enum class TWhere { Kept, Centred, CentredBorderless };

struct TDisplayChangeCase {
  const char* Name;
  POINT Before;  // the framed window's top-left, where the user left it
  RECT Area;     // the display after the change
  RECT WorkArea;
  TNotice Notice;
  TWhere Where;
};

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
                         TCaseAndMovesName());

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

// A passing change moves the window (borderless on a small display, centred
// on a smaller one); the display large again, it is back at the user's
// place, with its frame.
struct TPassingChangeCase {
  const char* Name;
  POINT UsersPlace;
  RECT Meanwhile;  // the display while the change lasts
};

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
                         TCaseAndMovesName());

}  // namespace
