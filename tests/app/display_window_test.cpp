// The carousel's window, on the recording fake of Direct3D: after every
// change of mode it is visible, styled, placed, active and holding the
// keyboard, whatever the runtime did to it on the way; it comes back from
// full screen where the user left it; and a change of the display or of
// its work area places it again. Run on a 1024 x 768 display of its own,
// which holds the framed window.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <tuple>

#include "app/Unit1_frame.h"
#include "app/carousel_window.h"
#include "tests/app/fake_display_scene.h"
#include "tests/support/test_window.h"

namespace {

constexpr RECT kScreen{0, 0, 1024, 768};
constexpr HRESULT kRefused = D3DERR_NOTAVAILABLE;

// The work area WorkAreaNear reports: the screen's, unless a case changes it.
RECT GWorkArea = kScreen;
std::optional<RECT> TestWorkArea(POINT) { return GWorkArea; }

// What a runtime may do to the device's window as it makes a device or
// resets one into a mode: each has been seen in one runtime or another.
enum class THabit {
  LeavesIt,
  HidesIt,                 // puts back a style saved while the window was hidden
  RestylesIt,              // a topmost popup
  SizesItToTheMonitor,     // a popup the monitor's size, left where it was
  GivesTheFocusElsewhere,  // another window active and holding the keyboard
};

const char* NameOf(THabit Habit) {
  switch (Habit) {
    case THabit::LeavesIt: return "LeavesIt";
    case THabit::HidesIt: return "HidesIt";
    case THabit::RestylesIt: return "RestylesIt";
    case THabit::SizesItToTheMonitor: return "SizesItToTheMonitor";
    case THabit::GivesTheFocusElsewhere: return "GivesTheFocusElsewhere";
  }
  return "?";
}

void Restyle(HWND Window, LONG_PTR Style, LONG_PTR ExStyle) {
  SetWindowLongPtrW(Window, GWL_STYLE, Style);
  SetWindowLongPtrW(Window, GWL_EXSTYLE, ExStyle);
  SetWindowPos(Window, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void Practise(THabit Habit, HWND Window, HWND Elsewhere) {
  const LONG_PTR Style = GetWindowLongPtrW(Window, GWL_STYLE);
  switch (Habit) {
    case THabit::LeavesIt: break;
    case THabit::HidesIt: Restyle(Window, Style & ~WS_VISIBLE, 0); break;
    case THabit::RestylesIt: Restyle(Window, WS_POPUP | (Style & WS_VISIBLE), WS_EX_TOPMOST); break;
    case THabit::SizesItToTheMonitor:
      Restyle(Window, WS_POPUP | (Style & WS_VISIBLE), 0);
      SetWindowPos(Window, nullptr, 0, 0, kScreen.right, kScreen.bottom,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case THabit::GivesTheFocusElsewhere:
      SetForegroundWindow(Elsewhere);
      SetFocus(Elsewhere);
      break;
  }
}

// The ways from one mode into the other.
enum class TChange {
  AltEnterToTheWindow,
  AltEnterToFullScreen,
  FallBackAfterARefusedReset,  // lost, and full screen refused at the Reset
  NewDeviceInTheWindow,        // a driver error, and full screen refused to the new device
  NewDeviceFullScreen,         // a driver error, and the new device made full screen
};

const char* NameOf(TChange Change) {
  switch (Change) {
    case TChange::AltEnterToTheWindow: return "AltEnterToTheWindow";
    case TChange::AltEnterToFullScreen: return "AltEnterToFullScreen";
    case TChange::FallBackAfterARefusedReset: return "FallBackAfterARefusedReset";
    case TChange::NewDeviceInTheWindow: return "NewDeviceInTheWindow";
    case TChange::NewDeviceFullScreen: return "NewDeviceFullScreen";
  }
  return "?";
}

bool EndsInTheWindow(TChange Change) {
  return Change != TChange::AltEnterToFullScreen && Change != TChange::NewDeviceFullScreen;
}

void Tick() { Form1->Timer1Timer(Form1->Timer1); }

// The carousel shown full screen, as the program starts it on a display
// that has the mode, with the work area of the test display.
class TWindowScene : public TFakeDisplayScene {
 public:
  TWindowScene() {
    GWorkArea = kScreen;
    WorkAreaNear = &TestWorkArea;
    Form1->Show();
  }
  ~TWindowScene() { WorkAreaNear = FFormerWorkAreaNear; }
  TWindowScene(const TWindowScene&) = delete;
  TWindowScene& operator=(const TWindowScene&) = delete;

  HWND Window() const { return Form1->Handle(); }

  // From now on the runtime does this to the window at every mode change.
  void Play(THabit Habit) {
    World.OnModeChange = [this, Habit](HWND Device, const D3DPRESENT_PARAMETERS&) {
      Practise(Habit, Device, Elsewhere.Handle());
    };
  }

  void Make(TChange Change) {
    switch (Change) {
      case TChange::AltEnterToTheWindow: PressAltEnter(); break;
      case TChange::AltEnterToFullScreen:
        PressAltEnter();
        PressAltEnter();
        break;
      case TChange::FallBackAfterARefusedReset:
        World.NextResults = {{"Present", {D3DERR_DEVICELOST}},
                             {"TestCooperativeLevel", {D3DERR_DEVICENOTRESET}},
                             {"Reset", {kRefused}}};
        Tick();  // lost at its Present
        Tick();  // full screen refused, reset in the window
        break;
      case TChange::NewDeviceInTheWindow:
      case TChange::NewDeviceFullScreen:
        World.NextResults = {{"Present", {D3DERR_DRIVERINTERNALERROR}}};
        if (Change == TChange::NewDeviceInTheWindow) World.NextResults["CreateDevice"] = {kRefused};
        Tick();  // the driver error
        Tick();  // a new device
        break;
    }
  }

  TTestWindow Elsewhere;  // another program's window

 private:
  TWorkAreaNear FFormerWorkAreaNear = WorkAreaNear;
};

RECT ClientOnScreen(HWND Window) {
  RECT Client{};
  GetClientRect(Window, &Client);
  POINT Origin{0, 0};
  ClientToScreen(Window, &Origin);
  return {Origin.x, Origin.y, Origin.x + Client.right, Origin.y + Client.bottom};
}

SIZE FramedSize() { return Form1->OuterSizeFor(bsSingle, kPictureSize).value_or(SIZE{0, 0}); }

POINT CentredOn(const RECT& Area, SIZE Size) {
  return {Area.left + (Area.right - Area.left - Size.cx) / 2,
          Area.top + (Area.bottom - Area.top - Size.cy) / 2};
}

// As a drag of the caption leaves it.
void MoveTo(HWND Window, POINT TopLeft) {
  SetWindowPos(Window, nullptr, TopLeft.x, TopLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

testing::AssertionResult Same(const RECT& Seen, const RECT& Wanted) {
  if (EqualRect(&Seen, &Wanted)) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "(" << Seen.left << ", " << Seen.top << ", " << Seen.right << ", " << Seen.bottom
         << ") where (" << Wanted.left << ", " << Wanted.top << ", " << Wanted.right << ", "
         << Wanted.bottom << ") was wanted";
}

void ExpectShownInFrontWithTheKeyboard(HWND Window) {
  EXPECT_TRUE(IsWindowVisible(Window));
  EXPECT_FALSE(IsIconic(Window));
  EXPECT_EQ(GetForegroundWindow(), Window);
  EXPECT_EQ(GetActiveWindow(), Window);
  EXPECT_EQ(GetFocus(), Window);
}

// The fixed frame, and nothing of a full-screen window left.
void ExpectTheFixedFrame(HWND Window) {
  const LONG_PTR Style = GetWindowLongPtrW(Window, GWL_STYLE);
  EXPECT_EQ(Style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX),
            WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  EXPECT_EQ(Style & (WS_POPUP | WS_THICKFRAME | WS_MAXIMIZEBOX), 0);
  const LONG_PTR ExStyle = GetWindowLongPtrW(Window, GWL_EXSTYLE);
  EXPECT_NE(ExStyle & WS_EX_APPWINDOW, 0);
  EXPECT_EQ(ExStyle & WS_EX_TOPMOST, 0);
}

void ExpectFramedAt(HWND Window, POINT TopLeft) {
  ExpectTheFixedFrame(Window);
  const SIZE Framed = FramedSize();
  EXPECT_TRUE(Same(WindowRectOf(Window),
                   {TopLeft.x, TopLeft.y, TopLeft.x + Framed.cx, TopLeft.y + Framed.cy}));
  RECT Client{};
  GetClientRect(Window, &Client);
  EXPECT_TRUE(Same(Client, {0, 0, kPictureSize.cx, kPictureSize.cy}));
}

void ExpectBorderlessAt(HWND Window, POINT TopLeft) {
  EXPECT_NE(GetWindowLongPtrW(Window, GWL_STYLE) & WS_POPUP, 0);
  EXPECT_EQ(GetWindowLongPtrW(Window, GWL_STYLE) & WS_CAPTION, 0);
  EXPECT_TRUE(Same(WindowRectOf(Window), {TopLeft.x, TopLeft.y, TopLeft.x + kPictureSize.cx,
                                          TopLeft.y + kPictureSize.cy}));
}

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
  } else {
    EXPECT_TRUE(Same(ClientOnScreen(Window), kScreen));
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
const THabit kHabits[] = {THabit::LeavesIt, THabit::HidesIt, THabit::RestylesIt,
                          THabit::SizesItToTheMonitor, THabit::GivesTheFocusElsewhere};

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

struct TWayBackCase {
  const char* Name;
  TWayBack Way;
};

void PrintTo(const TWayBackCase& Case, std::ostream* Out) { *Out << Case.Name; }

const TWayBackCase kWaysBack[] = {
    {"AltEnter", TWayBack::AltEnter},
    {"FallBackAfterARefusedReset", TWayBack::FallBackAfterARefusedReset},
    {"NewDeviceInTheWindow", TWayBack::NewDeviceInTheWindow},
};

void GoBack(TWindowScene& Scene, TWayBack Way) {
  switch (Way) {
    case TWayBack::AltEnter: PressAltEnter(); break;
    case TWayBack::FallBackAfterARefusedReset:
      Scene.Make(TChange::FallBackAfterARefusedReset);
      break;
    case TWayBack::NewDeviceInTheWindow: Scene.Make(TChange::NewDeviceInTheWindow); break;
  }
}

class WindowPlaceTest : public testing::TestWithParam<TWayBackCase> {};

// Moved by the user, then full screen: the window comes back to that place,
// whoever moved it on the way.
TEST_P(WindowPlaceTest, ComesBackWhereTheUserLeftIt) {
  TWindowScene Scene;
  PressAltEnter();
  MoveTo(Scene.Window(), {103, 80});
  PressAltEnter();
  Scene.Play(THabit::SizesItToTheMonitor);
  GoBack(Scene, GetParam().Way);
  ExpectFramedAt(Scene.Window(), {103, 80});
  ExpectShownInFrontWithTheKeyboard(Scene.Window());
}

// The place no longer lies wholly on the work area (the taskbar moved over
// it meanwhile): centred, as at start-up.
TEST_P(WindowPlaceTest, IsCentredWhenThatPlaceIsNoLongerOnTheWorkArea) {
  TWindowScene Scene;
  PressAltEnter();
  MoveTo(Scene.Window(), {103, 80});
  PressAltEnter();
  GWorkArea = {200, 0, 1024, 768};
  GoBack(Scene, GetParam().Way);
  ExpectFramedAt(Scene.Window(), CentredOn(GWorkArea, FramedSize()));
}

INSTANTIATE_TEST_SUITE_P(WaysBack, WindowPlaceTest, testing::ValuesIn(kWaysBack),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A fresh start in the window places it as the form's description says,
// where that lies on the work area.
TEST(WindowPlaceTest, AFreshStartTakesTheFormsPlace) {
  TFakeDisplayScene Scene;
  const TWorkAreaNear Former = WorkAreaNear;
  GWorkArea = {0, 0, 1600, 1200};
  WorkAreaNear = &TestWorkArea;
  Scene.World.NextResults["CreateDevice"] = {kRefused};
  Form1->Show();
  ExpectFramedAt(Form1->Handle(),
                 {Form1Resource.Form.Properties.Left, Form1Resource.Form.Properties.Top});
  WorkAreaNear = Former;
}

// How a change of the display reaches the window.
struct TNotice {
  UINT Message;
  WPARAM WParam;
};

constexpr TNotice kDisplayChanged{WM_DISPLAYCHANGE, 32};
constexpr TNotice kWorkAreaChanged{WM_SETTINGCHANGE, SPI_SETWORKAREA};
constexpr TNotice kWallpaperChanged{WM_SETTINGCHANGE, SPI_SETDESKWALLPAPER};

enum class TWhere { Kept, Centred, CentredBorderless };

struct TDisplayChangeCase {
  const char* Name;
  POINT Before;   // the framed window's top-left, where the user left it
  RECT WorkArea;  // after the change
  TNotice Notice;
  TWhere Where;
};

void PrintTo(const TDisplayChangeCase& Case, std::ostream* Out) { *Out << Case.Name; }

// clang-format off
const TDisplayChangeCase kDisplayChanges[] = {
  {"KeptWhereItStillLiesOnTheWorkArea", {50, 40},   {0, 0, 800, 600},  kDisplayChanged,   TWhere::Kept},
  {"CentredWhenItRunsOffIt",            {300, 250}, {0, 0, 800, 600},  kDisplayChanged,   TWhere::Centred},
  {"BorderlessWhenTheFrameNoLongerFits", {50, 40},  {0, 0, 660, 500},  kDisplayChanged,   TWhere::CentredBorderless},
  {"CentredWhenTheTaskbarCoversIt",     {300, 250}, {0, 0, 1024, 700}, kWorkAreaChanged,  TWhere::Centred},
  {"OtherSettingsMoveNothing",          {300, 250}, {0, 0, 800, 600},  kWallpaperChanged, TWhere::Kept},
};
// clang-format on

class WindowDisplayChangeTest : public testing::TestWithParam<TDisplayChangeCase> {};

TEST_P(WindowDisplayChangeTest, PlacesTheWindowAgainAsAtStartUp) {
  const TDisplayChangeCase& C = GetParam();
  TWindowScene Scene;
  PressAltEnter();
  MoveTo(Scene.Window(), C.Before);
  GWorkArea = C.WorkArea;
  SendMessageW(Scene.Window(), C.Notice.Message, C.Notice.WParam, 0);
  switch (C.Where) {
    case TWhere::Kept: ExpectFramedAt(Scene.Window(), C.Before); break;
    case TWhere::Centred:
      ExpectFramedAt(Scene.Window(), CentredOn(C.WorkArea, FramedSize()));
      break;
    case TWhere::CentredBorderless:
      ExpectBorderlessAt(Scene.Window(), CentredOn(C.WorkArea, kPictureSize));
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Displays, WindowDisplayChangeTest, testing::ValuesIn(kDisplayChanges),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Borderless on a small display, then a large one again: framed, back at the
// user's place.
TEST(WindowDisplayChangeTest, TheFrameComesBackWithTheUsersPlace) {
  TWindowScene Scene;
  PressAltEnter();
  MoveTo(Scene.Window(), {50, 40});
  GWorkArea = {0, 0, 660, 500};
  SendMessageW(Scene.Window(), WM_DISPLAYCHANGE, 32, 0);
  GWorkArea = kScreen;
  SendMessageW(Scene.Window(), WM_DISPLAYCHANGE, 32, 0);
  ExpectFramedAt(Scene.Window(), {50, 40});
}

// Minimised while the display changes: restored, it is on the new work area,
// framed or not by the same rules.
TEST(WindowDisplayChangeTest, AMinimisedWindowIsRestoredOntoTheNewWorkArea) {
  TWindowScene Scene;
  PressAltEnter();
  MoveTo(Scene.Window(), {300, 250});
  ShowWindow(Scene.Window(), SW_MINIMIZE);
  GWorkArea = {0, 0, 800, 600};
  SendMessageW(Scene.Window(), WM_DISPLAYCHANGE, 32, 0);
  EXPECT_TRUE(IsIconic(Scene.Window()));
  ShowWindow(Scene.Window(), SW_RESTORE);
  ExpectFramedAt(Scene.Window(), CentredOn(GWorkArea, FramedSize()));
}

// Full screen, the runtime has the display: a change reaches the device as
// a loss, and the window is left as it is.
TEST(WindowDisplayChangeTest, FullScreenLeavesTheWindowAlone) {
  TWindowScene Scene;
  GWorkArea = {0, 0, 800, 600};
  SendMessageW(Scene.Window(), WM_DISPLAYCHANGE, 32, 0);
  EXPECT_TRUE(Same(ClientOnScreen(Scene.Window()), kScreen));
}

}  // namespace
