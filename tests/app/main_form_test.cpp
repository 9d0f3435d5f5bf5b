// The main form: its stored description and its handlers.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Unit1.h"
#include "app/Unit1_frame.h"
#include "app/carousel_window.h"
#include "platform/forms/application.h"
#include "tests/app/fake_display_scene.h"
#include "tests/support/carousel_run.h"
#include "tests/support/fake_d3d9_calls.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/message_pump.h"
#include "tests/support/saved_carousel_state.h"
#include "tests/support/test_window.h"

namespace {

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application->Initialize();
    Application->CreateForm(Form1);
  }
  void TearDown() override { Application->DestroyComponents(); }

  const TSavedCarouselState Saved;
};

// What the form was designed with and nothing reads: kept as designed.
TEST_F(MainFormTest, DescriptionKeepsTheDesignedValuesNothingReads) {
  const auto& Props = Form1Resource.Form.Properties;
  EXPECT_EQ(Props.Font.Charset, DEFAULT_CHARSET);
  EXPECT_EQ(Props.Font.Color, clWindowText);
  EXPECT_EQ(Props.Font.Height, -11);
  EXPECT_EQ(Props.Font.Name, L"MS Sans Serif");
  EXPECT_EQ(Props.Font.Style, 0);
  EXPECT_FALSE(Props.OldCreateOrder);
  EXPECT_EQ(Props.PixelsPerInch, 96);
  EXPECT_EQ(Props.TextHeight, 13);
  EXPECT_EQ(Form1Resource.Timer1.DesignLeft, 40);
  EXPECT_EQ(Form1Resource.Timer1.DesignTop, 24);
}

// That the timer ticks from then on: MainFormDescriptionTest.ItsColourAndHandlersTakeEffect.
TEST_F(MainFormTest, CreatedFormIsTheMainFormWithItsWindowAndItsTenMillisecondTimer) {
  EXPECT_EQ(Application->MainForm(), Form1);
  ASSERT_TRUE(IsWindow(Form1->Handle()));
  RECT Rect;
  GetWindowRect(Form1->Handle(), &Rect);
  EXPECT_EQ(Rect.left, 785);
  EXPECT_EQ(Rect.top, 554);
  EXPECT_EQ(Rect.right - Rect.left, 319);
  EXPECT_EQ(Rect.bottom - Rect.top, 200);
  wchar_t Caption[16] = {};
  GetWindowTextW(Form1->Handle(), Caption, 16);
  EXPECT_STREQ(Caption, L"Form1");
  ASSERT_NE(Form1->Timer1, nullptr);
  EXPECT_EQ(Form1->Timer1->Interval(), 10u);
}

// The colour the form erases its background with.
COLORREF ErasedColour(HWND Window) {
  const HDC Screen = GetDC(nullptr);
  const HDC Canvas = CreateCompatibleDC(Screen);
  const HBITMAP Bitmap = CreateCompatibleBitmap(Screen, 4, 4);
  const HGDIOBJ Former = SelectObject(Canvas, Bitmap);
  SendMessageW(Window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(Canvas), 0);
  const COLORREF Colour = GetPixel(Canvas, 1, 1);
  SelectObject(Canvas, Former);
  DeleteObject(Bitmap);
  DeleteDC(Canvas);
  ReleaseDC(nullptr, Screen);
  return Colour;
}

std::size_t CountOf(const TFakeD3D9World& World, const std::string& Name) {
  std::size_t Count = 0;
  for (const TFakeCall& Call : World.Calls) Count += Call.Name == Name ? 1 : 0;
  return Count;
}

// The description's colour and handlers, each by what it does to the form
// and its display.
TEST(MainFormDescriptionTest, ItsColourAndHandlersTakeEffect) {
  TFakeDisplayScene Scene;
  TFakeDesktop Desktop({FakeMonitor(1, {0, 0, 640, 480}, /*Primary=*/true)});
  const HWND Window = Form1->Handle();
  EXPECT_EQ(ErasedColour(Window), GetSysColor(COLOR_BTNFACE));

  Form1->Show();  // OnShow: the display opens, full screen
  ASSERT_EQ(Scene.World.DeviceRequests.size(), 1u);

  // OnTimer: ticks draw frames.
  const std::size_t Before = CountOf(Scene.World, "Present");
  EXPECT_TRUE(PumpUntil([&] { return CountOf(Scene.World, "Present") >= Before + 2; }, 10000));

  // OnKeyDown: Alt+Enter resets the device into the window.
  WORD Key = VK_RETURN;
  Form1->OnKeyDown(Form1, Key, static_cast<TShiftState>(TShiftKey::Alt));
  EXPECT_EQ(Key, 0);
  ASSERT_EQ(Scene.World.ResetParameters.size(), 1u);

  // OnDisplayChange: the window placed again, at the next frame's start, on
  // the work area it now has.
  Desktop.Change({FakeMonitor(1, {0, 0, 660, 500}, /*Primary=*/true)}, TWindowMoves::None);
  SendMessageW(Window, WM_DISPLAYCHANGE, 32, 0);
  Form1->Timer1Timer(Form1->Timer1);
  EXPECT_EQ(WindowRectOf(Window).left, 10);

  // OnKeyUp: Esc released ends the run; OnDestroy: the display goes with the form.
  SendMessageW(Window, WM_KEYUP, VK_ESCAPE, 0);
  EXPECT_TRUE(Application->Terminated());
  Application->DestroyComponents();
  EXPECT_FALSE(Scene.World.Alive("Device"));
}

TEST_F(MainFormTest, EscapeReleasedClosesAndOtherKeysDoNothing) {
  for (WORD Key : {WORD{VK_RIGHT}, WORD{VK_LEFT}, WORD{'A'}, WORD{VK_RETURN}}) {
    WORD Seen = Key;
    Form1->FormKeyUp(Form1, Seen, 0);
    EXPECT_FALSE(Application->Terminated()) << Key;
    EXPECT_EQ(Seen, Key);
  }
  WORD Escape = VK_ESCAPE;
  Form1->FormKeyUp(Form1, Escape, static_cast<TShiftState>(TShiftKey::Shift));
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(Escape, VK_ESCAPE);
}

// The background's texture, then the sheet's, then the device and its
// Direct3D object: nothing of the display outlives the form.
TEST(MainFormDestroyTest, DisposesBackgroundThenSheetThenShutsDown) {
  TFakeDisplayScene Scene(/*WithImages=*/true);
  Form1->FormShow(Form1);
  ASSERT_NE(SheetTex, nullptr);
  ASSERT_NE(BackTex, nullptr);
  Form1->FormDestroy(Form1);
  // The sheet is read first: texture 1; the background texture 2.
  EXPECT_EQ(Scene.World.Destroyed,
            (std::vector<std::string>{"Texture 2", "Texture 1", "Device", "Direct3D"}));
  EXPECT_EQ(Device, nullptr);
  EXPECT_EQ(SheetTex, nullptr);
  EXPECT_EQ(BackTex, nullptr);
}

// After frames the sheet is the texture bound last: disposed, it is still
// held by the device's bound-texture cache, so the shut-down device and its
// Direct3D object go first and the sheet with the device object.
TEST(MainFormDestroyTest, AfterAFrameShutsDownBeforeTheCacheLetsGoOfTheSheet) {
  TFakeDisplayScene Scene(/*WithImages=*/true);
  Form1->FormShow(Form1);
  Form1->Timer1Timer(Form1->Timer1);
  Form1->FormDestroy(Form1);
  EXPECT_EQ(Scene.World.Destroyed,
            (std::vector<std::string>{"Texture 2", "Device", "Direct3D", "Texture 1"}));
}

TEST(MainFormDestroyTest, AfterFailedLoadsLetsGoOfTheDeviceAlone) {
  TFakeDisplayScene Scene;  // no images in the working directory
  Form1->FormShow(Form1);
  ASSERT_EQ(SheetTex, nullptr);
  ASSERT_EQ(BackTex, nullptr);
  Form1->FormDestroy(Form1);
  EXPECT_EQ(Scene.World.Destroyed, (std::vector<std::string>{"Device", "Direct3D"}));
}

TEST(MainFormTickTest, DrawsOneFrameAndNothingBeforeTheFormIsShown) {
  TFakeDisplayScene Scene;
  const std::int32_t Before = FrameCount;
  Form1->Timer1Timer(Form1->Timer1);  // no display yet
  EXPECT_EQ(FrameCount, Before);
  EXPECT_TRUE(Scene.World.Calls.empty());

  Form1->FormShow(Form1);
  Scene.World.Calls.clear();
  Form1->Timer1Timer(Form1->Timer1);
  EXPECT_EQ(FrameCount, Before + 1);
  ASSERT_FALSE(Scene.World.Calls.empty());
  EXPECT_EQ(Scene.World.Calls.back(), PresentCall(Form1->Handle()));
  EXPECT_EQ(Scene.World.Calls.front().Name, "Clear") << "no question to an undisturbed device";
}

// Started minimised, Alt+Enter can come before the form was shown: there is
// no display to switch yet, and nothing to give up.
TEST(MainFormKeyTest, AltEnterBeforeTheFormIsShownSwitchesNothing) {
  TFakeDisplayScene Scene;
  WORD Key = VK_RETURN;
  Form1->FormKeyDown(Form1, Key, static_cast<TShiftState>(TShiftKey::Alt));
  EXPECT_TRUE(Scene.World.DeviceRequests.empty());
  EXPECT_TRUE(Scene.Reports.empty());
  EXPECT_FALSE(Application->Terminated());
}

// Lost, the device cannot switch now: Alt+Enter makes no Reset then (the
// switch comes once the device is back), and the run goes on.
TEST(MainFormKeyTest, AltEnterWhileTheDeviceIsLostSwitchesNothing) {
  TFakeDisplayScene Scene;
  Form1->FormShow(Form1);
  Scene.World.NextResults["Present"] = {D3DERR_DEVICELOST};
  Scene.World.Results["TestCooperativeLevel"] = D3DERR_DEVICELOST;
  Form1->Timer1Timer(Form1->Timer1);  // lost at its Present
  WORD Key = VK_RETURN;
  Form1->FormKeyDown(Form1, Key, static_cast<TShiftState>(TShiftKey::Alt));
  EXPECT_TRUE(Scene.World.ResetParameters.empty());
  EXPECT_TRUE(Scene.Reports.empty());
  EXPECT_FALSE(Application->Terminated());
}

// The ring's arrows are those whose key-downs reached the carousel's
// window: the system tells of a press typed into another program too (the
// key state is the whole desktop's), and the ring does not turn for it.
bool GRightPressed = false;

SHORT WINAPI RightIfPressed(int VirtualKey) {
  return VirtualKey == VK_RIGHT && std::exchange(GRightPressed, false) ? SHORT{1} : SHORT{0};
}

TEST(MainFormTickTest, TheArrowsAreThoseThatReachedItsWindow) {
  TFakeDisplayScene Scene;
  Form1->Show();
  AsyncKeyState = &RightIfPressed;
  Swing = 0;
  CurIndex = 0;
  const TTestWindow Other;
  for (const HWND TypedInto : {Other.Handle(), Form1->Handle()}) {
    GRightPressed = true;
    PostMessageW(TypedInto, WM_KEYDOWN, VK_RIGHT, 1);
    DrainMessages();
    Form1->Timer1Timer(Form1->Timer1);
    Form1->Timer1Timer(Form1->Timer1);
  }
  EXPECT_EQ(CurIndex, 1) << "one step, for the key typed into the carousel's window";
}

// The sprites each tick draws, one list of vertex bytes a tick.
using TTickVertices = std::vector<std::vector<std::vector<std::byte>>>;

TTickVertices DrawTicks(TFakeD3D9World& World, int Ticks) {
  TTickVertices Drawn;
  for (int Tick = 0; Tick < Ticks; ++Tick) {
    const std::size_t Before = World.DrawnVertices.size();
    Form1->Timer1Timer(Form1->Timer1);
    Drawn.emplace_back(World.DrawnVertices.begin() + static_cast<std::ptrdiff_t>(Before),
                       World.DrawnVertices.end());
  }
  return Drawn;
}

// A run as the program starts it, from the module's own starting values,
// draws the frames of a run at rest: frame 0 first, no swing, item 0 in
// front. (Every other test sets those values itself.)
TEST(ProgramStartTest, FirstFramesAreThoseOfARunAtRest) {
  TTickVertices AsStarted;
  {
    TFakeDisplayScene Scene(/*WithImages=*/true);
    Form1->Show();
    AsStarted = DrawTicks(Scene.World, 3);
  }
  TFakeDisplayScene Scene(/*WithImages=*/true);
  Form1->Show();
  StartCarouselRun(Device, SheetTex, BackTex, AsyncKeyState);
  const TTickVertices AtRest = DrawTicks(Scene.World, 3);
  ASSERT_EQ(AsStarted.size(), AtRest.size());
  for (std::size_t Tick = 0; Tick < AtRest.size(); ++Tick) {
    SCOPED_TRACE(testing::Message() << "tick " << Tick + 1);
    ASSERT_FALSE(AtRest[Tick].empty());
    // Compared bit for bit; a mismatch is told by sprite counts, not dumped.
    EXPECT_TRUE(AsStarted[Tick] == AtRest[Tick])
        << AsStarted[Tick].size() << " sprites against " << AtRest[Tick].size();
  }
}

}  // namespace
