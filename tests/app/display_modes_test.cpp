// The main form and its device on the recording fake: Alt+Enter switching
// between full screen and the window, the window framed when the device went
// into it by itself, and a new device with new textures after a driver error,
// or one message when none can be had.
#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/fake_display_scene.h"
#include "tests/app/window_checks.h"
#include "tests/support/case_names.h"
#include "tests/support/fake_d3d9_calls.h"

namespace {

constexpr HRESULT kDriverError = D3DERR_DRIVERINTERNALERROR;

constexpr TShiftState kAlt = static_cast<TShiftState>(TShiftKey::Alt);

// This test display is 640 x 480: a framed window with a 640 x 480 client
// area does not fit it, so the windowed carousel has no frame and fills it.
constexpr RECT kThisDisplay{0, 0, 640, 480};

// A framed window elsewhere, as neither mode leaves it: what a mode's shape
// then shows was given by the form for that mode.
void MoveTheWindowAside(HWND Window) {
  SetWindowLongPtrW(Window, GWL_STYLE, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  SetWindowPos(Window, nullptr, 100, 100, 300, 200, SWP_NOZORDER | SWP_FRAMECHANGED);
}

TEST(DisplayModeTest, AltEnterSwitchesToTheWindowAndBack) {
  TFakeDisplayScene Scene;
  Form1->FormShow(Form1);
  ASSERT_EQ(Scene.World.DeviceRequests.size(), 1u);

  MoveTheWindowAside(Form1->Handle());
  EXPECT_TRUE(PressAltEnter()) << "Alt+Enter is handled: no beep, no window menu";
  ASSERT_EQ(Scene.World.ResetParameters.size(), 1u);
  EXPECT_NE(Scene.World.ResetParameters[0].Windowed, FALSE);
  ExpectBorderlessCentredOn(Form1->Handle(), kThisDisplay);

  MoveTheWindowAside(Form1->Handle());
  EXPECT_TRUE(PressAltEnter());
  ASSERT_EQ(Scene.World.ResetParameters.size(), 2u);
  EXPECT_EQ(Scene.World.ResetParameters[1].Windowed, FALSE);
  EXPECT_EQ(Scene.World.ResetParameters[1].BackBufferFormat, D3DFMT_A8R8G8B8);
  // The fake leaves the window as it was: the form gives it the whole display itself.
  ExpectFullScreenOn(Form1->Handle(), kThisDisplay);
  // The same device all along, and no message.
  EXPECT_EQ(Scene.World.DeviceRequests.size(), 1u);
  EXPECT_TRUE(Scene.Reports.empty());
}

TEST(DisplayModeTest, EnterAloneAndOtherAltKeysSwitchNothing) {
  TFakeDisplayScene Scene;
  Form1->FormShow(Form1);
  for (const auto& [Key, Shift] :
       {std::pair<WORD, TShiftState>{VK_RETURN, 0}, std::pair<WORD, TShiftState>{VK_SPACE, kAlt},
        std::pair<WORD, TShiftState>{'A', kAlt}}) {
    WORD Seen = Key;
    Form1->FormKeyDown(Form1, Seen, Shift);
    EXPECT_EQ(Seen, Key) << "left for the system: " << Key;
  }
  EXPECT_TRUE(Scene.World.ResetParameters.empty());
}

// The display no longer gives full screen after a loss: the device goes into
// the window, and the window takes the windowed carousel's shape at once.
TEST(DisplayModeTest, WindowFramedWhenTheDeviceFellBackIntoIt) {
  TFakeDisplayScene Scene;
  Form1->FormShow(Form1);
  Scene.World.NextResults = {{"Present", {D3DERR_DEVICELOST}},
                             {"TestCooperativeLevel", {D3DERR_DEVICENOTRESET}},
                             {"Reset", {D3DERR_INVALIDCALL}}};
  Form1->Timer1Timer(Form1->Timer1);  // lost
  MoveTheWindowAside(Form1->Handle());
  Form1->Timer1Timer(Form1->Timer1);  // full screen refused, the window taken
  ASSERT_EQ(Scene.World.ResetParameters.size(), 2u);
  EXPECT_NE(Scene.World.ResetParameters[1].Windowed, FALSE);
  ExpectBorderlessCentredOn(Form1->Handle(), kThisDisplay);
  EXPECT_TRUE(Scene.Reports.empty());
}

TEST(DeviceRenewalTest, DriverErrorGivesANewDeviceWithNewTextures) {
  TFakeDisplayScene Scene(/*WithImages=*/true);
  Form1->FormShow(Form1);
  ASSERT_NE(SheetTex, nullptr);
  ASSERT_NE(BackTex, nullptr);
  Scene.World.NextResults = {{"Present", {kDriverError}}};
  Form1->Timer1Timer(Form1->Timer1);  // the error, at the frame's Present
  ASSERT_EQ(Scene.World.DeviceRequests.size(), 1u) << "the frame's own calls make no device";
  const std::size_t Before = Scene.World.Calls.size();
  Form1->Timer1Timer(Form1->Timer1);  // the next frame's start makes one, then the frame

  ASSERT_EQ(Scene.World.DeviceRequests.size(), 2u);
  EXPECT_EQ(Scene.World.DeviceRequests[1].Windowed, FALSE) << "full screen first, as at start-up";
  // Both old textures and the old device are gone before the new device is asked for.
  const std::size_t NewDevice = Scene.IndexOfCall("CreateDevice", 2);
  for (const char* Gone : {"Texture 1", "Texture 2", "Device"}) {
    ASSERT_TRUE(Scene.World.DestroyedAfter.count(Gone)) << Gone;
    EXPECT_LE(Scene.World.DestroyedAfter.at(Gone), NewDevice) << Gone;
  }
  // The images are read again into textures of the new device.
  ASSERT_EQ(Scene.World.Textures.size(), 2u);
  EXPECT_EQ(Scene.World.Textures.at(3)->Texel(0, 0), TFakeDisplayScene::kSheetTexel);
  EXPECT_EQ(Scene.World.Textures.at(4)->Texel(0, 0), TFakeDisplayScene::kTileTexel);
  EXPECT_NE(SheetTex, nullptr);
  EXPECT_NE(BackTex, nullptr);

  // That frame draws with them: the tiles, then the ring.
  std::vector<TFakeCall> Bound;
  for (std::size_t I = Before; I < Scene.World.Calls.size(); ++I)
    if (Scene.World.Calls[I].Name == "SetTexture") Bound.push_back(Scene.World.Calls[I]);
  EXPECT_EQ(Bound, (std::vector<TFakeCall>{SetTextureCall(4), SetTextureCall(3)}));
  EXPECT_EQ(Scene.World.Calls.back(), PresentCall(Form1->Handle()));
  EXPECT_TRUE(Scene.Reports.empty());
  EXPECT_FALSE(Application->Terminated());
}

// A new device that has shown a frame is as good as the first: a later
// driver error gives another new device, not the end of the run.
TEST(DeviceRenewalTest, ANewDeviceThatShowedFramesIsRenewedAgain) {
  TFakeDisplayScene Scene(/*WithImages=*/true);
  // Each device's black frame, then the frames of four ticks.
  Scene.World.NextResults = {{"Present", {D3D_OK, kDriverError, D3D_OK, D3D_OK, kDriverError}}};
  Form1->FormShow(Form1);
  for (int Tick = 0; Tick < 4; ++Tick) Form1->Timer1Timer(Form1->Timer1);
  EXPECT_EQ(Scene.World.DeviceRequests.size(), 3u);
  EXPECT_TRUE(Scene.Reports.empty());
  EXPECT_FALSE(Application->Terminated());
}

struct TGivingUpCase {
  const char* Name;
  std::deque<HRESULT> PresentResults;  // call by call, Initialize's own black frames among them
  std::deque<HRESULT> CreateDeviceResults;
  std::size_t DevicesAskedFor;  // the first one among them
};

using case_names::PrintTo;

constexpr HRESULT kRefused = D3DERR_NOTAVAILABLE;

// clang-format off
const TGivingUpCase kGivingUpCases[] = {
  {"NoNewDeviceFullScreenOrWindowed",   {D3D_OK, kDriverError},                         {D3D_OK, kRefused, kRefused}, 3},
  {"NewDeviceFailsBeforeItsFirstFrame", {D3D_OK, kDriverError, D3D_OK, kDriverError},   {},                           2},
};
// clang-format on

class DeviceGivingUpTest : public testing::TestWithParam<TGivingUpCase> {};

// Where the new device cannot be had, or fails before it has shown a frame:
// one message and the end of the run, not a device made at every tick.
TEST_P(DeviceGivingUpTest, EndsWithOneMessage) {
  TFakeDisplayScene Scene(/*WithImages=*/true);
  Scene.World.NextResults = {{"Present", GetParam().PresentResults},
                             {"CreateDevice", GetParam().CreateDeviceResults}};
  Form1->FormShow(Form1);
  for (int Tick = 0; Tick < 4 && !Application->Terminated(); ++Tick)
    Form1->Timer1Timer(Form1->Timer1);
  EXPECT_EQ(Scene.Reports, std::vector<std::string>{kNoDisplayMessage});
  EXPECT_TRUE(Application->Terminated());
  EXPECT_FALSE(IsWindowVisible(Form1->Handle()));
  EXPECT_EQ(Scene.World.DeviceRequests.size(), GetParam().DevicesAskedFor);
  // Nothing of the devices is left to hold the display while the message shows.
  EXPECT_TRUE(Scene.World.Textures.empty());
  EXPECT_EQ(Scene.World.Device, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Endings, DeviceGivingUpTest, testing::ValuesIn(kGivingUpCases),
                         TCaseName());

}  // namespace
