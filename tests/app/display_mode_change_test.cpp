// The carousel's window after each change of mode (Alt+Enter either way, a
// fall-back after a refused Reset, a new device in either mode), whatever
// the runtime did to it on the way: visible, styled, placed, active and
// holding the keyboard; a minimised one stays so; and Alt+Enter pressed
// while the device is lost, made once it is back.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/carousel_window.h"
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

// Alt+Enter while the device is lost (another program has the screen, no
// Reset possible yet) is kept: the switch is made at the frame's start that
// brings the device back, right after its Reset; pressed twice, nothing is
// switched.
TEST(AltEnterWhileLostTest, TheSwitchIsMadeOnceTheDeviceIsBack) {
  for (const int Presses : {1, 2}) {
    SCOPED_TRACE(testing::Message() << Presses << " presses");
    TWindowScene Scene;
    Scene.World.NextResults = {
        {"Present", {D3DERR_DEVICELOST}},
        {"TestCooperativeLevel", {D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET}}};
    Tick();  // lost at its Present
    for (int Press = 0; Press < Presses; ++Press) EXPECT_TRUE(PressAltEnter());
    Tick();  // still lost
    EXPECT_TRUE(Scene.World.ResetParameters.empty()) << "a Reset while lost";
    Tick();  // back: reset into its mode, then into the one chosen
    std::vector<BOOL> ResetsWindowed;
    for (const D3DPRESENT_PARAMETERS& Reset : Scene.World.ResetParameters)
      ResetsWindowed.push_back(Reset.Windowed != FALSE);
    if (Presses == 1) {
      EXPECT_EQ(ResetsWindowed, (std::vector<BOOL>{FALSE, TRUE}));
      ExpectFramedAt(Scene.Window(), CentredOn(kScreen, FramedSize()));
    } else {
      EXPECT_EQ(ResetsWindowed, std::vector<BOOL>{FALSE});
      ExpectFullScreenOn(Scene.Window(), kScreen);
    }
    Scene.World.Calls.clear();
    Tick();
    ASSERT_FALSE(Scene.World.Calls.empty());
    EXPECT_EQ(Scene.World.Calls.back().Name, "Present");
  }
}

}  // namespace
