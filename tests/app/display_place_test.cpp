// Where the window comes back from full screen and from a new device: where
// the user left it, on one monitor or across two, else as at start-up on
// the monitor holding most of it; and the window without a frame, which the
// user moves all the same and which is framed again where it fits.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/window/client_on_screen.h"
#include "tests/app/window_checks.h"
#include "tests/app/window_scene.h"
#include "tests/support/case_names.h"

namespace {

using case_names::PrintTo;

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

void PrintTo(TWayBack Way, std::ostream* Out) { *Out << NameOf(Way); }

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

INSTANTIATE_TEST_SUITE_P(WaysBack, WindowPlaceTest, testing::ValuesIn(kPlaces), TCaseName());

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

}  // namespace
