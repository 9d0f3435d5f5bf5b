// The main form setting up its device, on the recording fake of Direct3D:
// full screen where the display allows it, else a 640 x 480 window on the
// work area, else one message and the end of the run.
#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "app/window_placement.h"
#include "gfx/d3d9_device.h"
#include "platform/forms/application.h"
#include "tests/support/fake_d3d9.h"
#include "tests/support/saved_carousel_state.h"

namespace {

constexpr char kNoDisplayMessage[] =
    "The carousel cannot be shown: Direct3D 9 could not be set up on this display, "
    "neither full screen at 640 x 480 nor in a window.";

enum class TOutcome { FullScreen, Windowed, Closed };

struct TFallbackCase {
  const char* Name;
  bool NoDirect3D;                            // Direct3DCreate9 gives nothing
  std::deque<HRESULT> CreateDeviceResults;    // call by call
  std::vector<bool> DevicesAskedForWindowed;  // each CreateDevice's Windowed
  TOutcome Outcome;
};

void PrintTo(const TFallbackCase& Case, std::ostream* Out) { *Out << Case.Name; }

constexpr HRESULT kRefused = D3DERR_NOTAVAILABLE;

// clang-format off
const TFallbackCase kFullScreenRefused =
  {"WindowWhenFullScreenIsRefused",   false, {kRefused},           {false, true},  TOutcome::Windowed};
const TFallbackCase kCases[] = {
  {"FullScreenWhereTheDisplayAllows", false, {},                   {false},        TOutcome::FullScreen},
  kFullScreenRefused,
  {"MessageWhenBothAreRefused",       false, {kRefused, kRefused}, {false, true},  TOutcome::Closed},
  {"MessageWithoutDirect3D",          true,  {},                   {},             TOutcome::Closed},
};
// clang-format on

// The main form made, with the fake's answers of the case in place.
class TFallbackScene {
 public:
  explicit TFallbackScene(const TFallbackCase& Case) {
    Direct3DCreate9Function = &FakeDirect3DCreate9;
    World.CheckDeviceTypeResults[D3DFMT_A8R8G8B8] = D3D_OK;
    World.CreateGivesNull = Case.NoDirect3D;
    World.NextResults["CreateDevice"] = Case.CreateDeviceResults;
    Application->Initialize();
    Application->OnException = [this](const std::string& Message) { Reports.push_back(Message); };
    Application->CreateForm(Form1);
    // What a runtime that refused the full-screen device may leave behind.
    SetWindowLongPtrW(Form1->Handle(), GWL_STYLE, WS_POPUP);
  }
  ~TFallbackScene() {
    Application->DestroyComponents();
    Application->OnException = nullptr;
  }
  TFallbackScene(const TFallbackScene&) = delete;
  TFallbackScene& operator=(const TFallbackScene&) = delete;

  const TSavedCarouselState Saved;
  TFakeD3D9World World;
  const TActiveFakeWorld Active{World};
  std::vector<std::string> Reports;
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

// The window has its own frame again and lies on the work area, placed as
// from where the form's description puts it. (Its 640 x 480 client area is
// checked end to end on a display large enough for it: this test display is
// 640 x 480 itself, and no framed window gets so large a client area there.)
TEST(WindowFallbackTest, WindowGetsItsFrameBackAndLiesOnTheWorkArea) {
  const TFallbackScene Scene(kFullScreenRefused);
  const HWND Window = Form1->Handle();
  Form1->FormShow(Form1);

  const LONG_PTR Style = GetWindowLongPtrW(Window, GWL_STYLE);
  EXPECT_EQ(Style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(Style & WS_POPUP, 0);

  RECT Frame;
  ASSERT_TRUE(GetWindowRect(Window, &Frame));
  const POINT Wanted{Form1Resource.Form.Properties.Left, Form1Resource.Form.Properties.Top};
  MONITORINFO Monitor{};
  Monitor.cbSize = sizeof(Monitor);
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(Wanted, MONITOR_DEFAULTTONEAREST), &Monitor));
  const RECT Expected = PlacedOnWorkArea(Frame, Wanted, Monitor.rcWork);
  EXPECT_EQ(Frame.left, Expected.left);
  EXPECT_EQ(Frame.top, Expected.top);
  // The form's own place is off this display's work area.
  EXPECT_NE(Frame.left, Wanted.x);
}

INSTANTIATE_TEST_SUITE_P(Displays, DeviceFallbackTest, testing::ValuesIn(kCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
