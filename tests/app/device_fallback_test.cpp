// The main form setting up its device, on the recording fake of Direct3D:
// full screen where the display allows it, else a 640 x 480 window on the
// work area, else one message and the end of the run.
#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/fake_display_scene.h"
#include "tests/app/window_checks.h"
#include "tests/support/case_names.h"

namespace {

enum class TOutcome { FullScreen, Windowed, Closed };

struct TFallbackCase {
  const char* Name;
  bool NoDirect3D;                            // Direct3DCreate9 gives nothing
  std::deque<HRESULT> CreateDeviceResults;    // call by call
  std::vector<bool> DevicesAskedForWindowed;  // each CreateDevice's Windowed
  TOutcome Outcome;
};

using case_names::PrintTo;

constexpr HRESULT kRefused = D3DERR_NOTAVAILABLE;

// clang-format off
const TFallbackCase kFullScreenRefused =
  {"WindowWhenFullScreenIsRefused",   false, {kRefused},           {false, true},  TOutcome::Windowed};
const TFallbackCase kBothRefused =
  {"MessageWhenBothAreRefused",       false, {kRefused, kRefused}, {false, true},  TOutcome::Closed};
const TFallbackCase kNoDirect3D =
  {"MessageWithoutDirect3D",          true,  {},                   {},             TOutcome::Closed};
const TFallbackCase kCases[] = {
  {"FullScreenWhereTheDisplayAllows", false, {},                   {false},        TOutcome::FullScreen},
  kFullScreenRefused,
  kBothRefused,
  kNoDirect3D,
};
// clang-format on

// The main form made, with the fake's answers of the case in place.
class TFallbackScene : public TFakeDisplayScene {
 public:
  explicit TFallbackScene(const TFallbackCase& Case) {
    World.CreateGivesNull = Case.NoDirect3D;
    World.NextResults["CreateDevice"] = Case.CreateDeviceResults;
    // What a runtime that refused the full-screen device may leave behind.
    SetWindowLongPtrW(Form1->Handle(), GWL_STYLE, WS_POPUP);
    SetWindowLongPtrW(Form1->Handle(), GWL_EXSTYLE, WS_EX_TOPMOST);
  }
};

class DeviceFallbackTest : public testing::TestWithParam<TFallbackCase> {
 protected:
  TFallbackScene Scene{GetParam()};
  TFakeD3D9World& World = Scene.World;
};

TEST_P(DeviceFallbackTest, AsksForTheDevicesInTurn) {
  const TFallbackCase& C = GetParam();
  Form1->FormShow(Form1);
  std::vector<bool> AskedForWindowed;
  for (const D3DPRESENT_PARAMETERS& Request : World.DeviceRequests) {
    AskedForWindowed.push_back(Request.Windowed != FALSE);
    EXPECT_EQ(Request.BackBufferWidth, 640u);
    EXPECT_EQ(Request.BackBufferHeight, 480u);
  }
  EXPECT_EQ(AskedForWindowed, C.DevicesAskedForWindowed);
}

TEST_P(DeviceFallbackTest, ShowsOneMessageAndClosesOnlyWithoutAnyDevice) {
  const TFallbackCase& C = GetParam();
  Form1->FormShow(Form1);
  const bool Closed = C.Outcome == TOutcome::Closed;
  EXPECT_EQ(Scene.Reports,
            Closed ? std::vector<std::string>{kNoDisplayMessage} : std::vector<std::string>{});
  EXPECT_EQ(Application->Terminated(), Closed);
}

// The window of the windowed carousel: on this 640 x 480 test display a
// framed window with a 640 x 480 client area does not fit, so it has no frame
// and its client area is the whole display, one pixel per texel. (The framed
// window is checked end to end on a display large enough for it.) Nothing of
// what the refused full-screen device left (topmost) stays.
TEST(WindowFallbackTest, WindowTakesTheWindowedShapeOnTheWorkArea) {
  const TFallbackScene Scene(kFullScreenRefused);
  const HWND Window = Form1->Handle();
  Form1->FormShow(Form1);

  ExpectBorderlessCentredOn(Window, {0, 0, 640, 480});
}

// The form whose set-up ends in the message is never shown: hidden for the
// message even where the refused runtime had shown it, and not shown after.
class NoDeviceTest : public DeviceFallbackTest {};

TEST_P(NoDeviceTest, FormIsNeverShown) {
  bool VisibleAtTheMessage = true;
  Application->OnException = [&](const std::string&) {
    VisibleAtTheMessage = IsWindowVisible(Form1->Handle()) != FALSE;
  };
  ShowWindow(Form1->Handle(), SW_SHOWNA);  // as a runtime's full-screen attempt may
  Form1->Show();
  EXPECT_FALSE(VisibleAtTheMessage);
  EXPECT_FALSE(IsWindowVisible(Form1->Handle()));
  EXPECT_TRUE(Application->Terminated());
}

INSTANTIATE_TEST_SUITE_P(Displays, NoDeviceTest, testing::Values(kBothRefused, kNoDirect3D),
                         TCaseName());

INSTANTIATE_TEST_SUITE_P(Displays, DeviceFallbackTest, testing::ValuesIn(kCases), TCaseName());

}  // namespace
