// Switching between full screen and the window (Alt+Enter), against the
// recording fake: a Reset of the same device into the other mode, its fixed
// states set again and its caches forgotten, the textures kept. A refused
// full screen goes back into the window; a refused window needs a new device.
#include <deque>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/gfx/device_frames.h"
#include "tests/support/case_names.h"

namespace {

constexpr HRESULT kRefused = D3DERR_INVALIDCALL;

enum class TEnding { FullScreen, Window, NeedsNewDevice };

struct TSwitchCase {
  const char* Name;
  bool FullScreen;                                         // the mode the device was made in
  std::map<D3DFORMAT, HRESULT> FormatsAccepted;            // CheckDeviceType at the switch
  std::map<std::string, std::deque<HRESULT>> NextResults;  // by method, call by call
  std::vector<TFakeCall> SwitchCalls;
  TModeSwitch Switch;  // what SwitchTo the other mode says it came to
  TEnding Ending;
  TFrame NextFrame;
};

using case_names::PrintTo;

using enum TFrame;
using enum TEnding;

const std::map<D3DFORMAT, HRESULT> kA8R8G8B8 = {{D3DFMT_A8R8G8B8, D3D_OK}};
const TFakeCall kAskA8R8G8B8 = CheckDeviceTypeCall(D3DFMT_A8R8G8B8);

std::vector<TSwitchCase> SwitchCases() {
  return {
      {.Name = "FullScreenToWindow",
       .FullScreen = true,
       .FormatsAccepted = kA8R8G8B8,
       .NextResults = {},
       .SwitchCalls = ResetAndStates(WindowedResetCall()),
       .Switch = TModeSwitch::Made,
       .Ending = Window,
       .NextFrame = DrawnAfresh},
      // Made in the window, the device looks for its full-screen format now.
      {.Name = "WindowToFullScreen",
       .FullScreen = false,
       .FormatsAccepted = kA8R8G8B8,
       .NextResults = {},
       .SwitchCalls = Join({kAskA8R8G8B8}, ResetAndStates(FullScreenResetCall())),
       .Switch = TModeSwitch::Made,
       .Ending = FullScreen,
       .NextFrame = DrawnAfresh},
      // A display without 640 x 480: the carousel stays in its window.
      {.Name = "FullScreenRefusedStaysInTheWindow",
       .FullScreen = false,
       .FormatsAccepted = kA8R8G8B8,
       .NextResults = {{"Reset", {kRefused}}},
       .SwitchCalls =
           Join({kAskA8R8G8B8, FullScreenResetCall()}, ResetAndStates(WindowedResetCall())),
       .Switch = TModeSwitch::Made,
       .Ending = Window,
       .NextFrame = DrawnAfresh},
      {.Name = "NoFullScreenFormatNoReset",
       .FullScreen = false,
       .FormatsAccepted = {},
       .NextResults = {},
       .SwitchCalls = {kAskA8R8G8B8, CheckDeviceTypeCall(D3DFMT_X8R8G8B8)},
       .Switch = TModeSwitch::NoFullScreen,
       .Ending = Window,
       .NextFrame = Drawn},
      {.Name = "LostOnTheWayResetAtTheNextFrame",
       .FullScreen = true,
       .FormatsAccepted = kA8R8G8B8,
       .NextResults = {{"Reset", {D3DERR_DEVICELOST}},
                       {"TestCooperativeLevel", {D3DERR_DEVICENOTRESET}}},
       .SwitchCalls = {WindowedResetCall()},
       .Switch = TModeSwitch::Made,
       .Ending = Window,
       .NextFrame = WindowedReset},
      {.Name = "WindowRefusedNeedsANewDevice",
       .FullScreen = true,
       .FormatsAccepted = kA8R8G8B8,
       .NextResults = {{"Reset", {kRefused}}},
       .SwitchCalls = {WindowedResetCall()},
       .Switch = TModeSwitch::NeedsNewDevice,
       .Ending = NeedsNewDevice,
       .NextFrame = NoCall},
      {.Name = "DriverErrorNeedsANewDevice",
       .FullScreen = false,
       .FormatsAccepted = kA8R8G8B8,
       .NextResults = {{"Reset", {D3DERR_DRIVERINTERNALERROR}}},
       .SwitchCalls = {kAskA8R8G8B8, FullScreenResetCall()},
       .Switch = TModeSwitch::NeedsNewDevice,
       .Ending = NeedsNewDevice,
       .NextFrame = NoCall},
  };
}

class DeviceSwitchTest : public DeviceFramesTest,
                         public testing::WithParamInterface<TSwitchCase> {};

TEST_P(DeviceSwitchTest, ResetsIntoTheOtherModeAndDrawsTheNextFrame) {
  const TSwitchCase& C = GetParam();
  ASSERT_TRUE(Prepare(C.FullScreen));
  World.CheckDeviceTypeResults = C.FormatsAccepted;
  World.NextResults = C.NextResults;

  EXPECT_EQ(Device->SwitchTo(OtherMode(Device->Mode())), C.Switch);
  EXPECT_EQ(World.Calls, C.SwitchCalls);
  EXPECT_EQ(Device->NeedsNewDevice(), C.Ending == NeedsNewDevice);
  if (C.Ending != NeedsNewDevice) {
    EXPECT_EQ(Device->Mode() == TDisplayMode::FullScreen, C.Ending == FullScreen);
  }

  World.Calls.clear();
  EXPECT_NE(DrawFrame(), TFrameStart::FellBackToWindow)
      << "a switch the form asked for is not a fall-back";
  EXPECT_EQ(World.Calls, ExpectedCalls(C.NextFrame));
  // The texture made before the switch is the one drawn after it.
  EXPECT_EQ(World.TexturesMade, 1);
}

INSTANTIATE_TEST_SUITE_P(Switches, DeviceSwitchTest, testing::ValuesIn(SwitchCases()), TCaseName());

// Back to full screen in the format accepted when the device was made, with
// no new question.
TEST_F(DeviceFramesTest, SwitchBackTakesTheFormatOfTheStartUp) {
  World.CheckDeviceTypeResults[D3DFMT_X8R8G8B8] = D3D_OK;
  ASSERT_TRUE(Device->Initialize(640, 480, 32, true));  // A8R8G8B8 refused: X8R8G8B8
  ASSERT_EQ(Device->SwitchTo(TDisplayMode::Window), TModeSwitch::Made);
  World.Calls.clear();
  ASSERT_EQ(Device->SwitchTo(TDisplayMode::FullScreen), TModeSwitch::Made);
  EXPECT_EQ(World.Calls, ResetAndStates(FullScreenResetCall(D3DFMT_X8R8G8B8)));
  EXPECT_EQ(Device->Mode(), TDisplayMode::FullScreen);
}

// Asked for the mode it is in, the device makes no call.
TEST_F(DeviceFramesTest, TheModeItIsInTakesNoReset) {
  for (const bool FullScreen : {true, false}) {
    ASSERT_TRUE(Prepare(FullScreen));
    const TDisplayMode Mode = Device->Mode();
    World.Calls.clear();
    EXPECT_EQ(Device->SwitchTo(Mode), TModeSwitch::Made);
    EXPECT_EQ(World.Calls, std::vector<TFakeCall>{});
    EXPECT_EQ(Device->Mode(), Mode);
  }
}

// Full screen on a display that has left its mode with no loss reported:
// the device draws still, and goes into the window when asked.
TEST_F(DeviceFramesTest, ADeviceWhoseModeWasLostGoesIntoTheWindow) {
  ASSERT_TRUE(Prepare(true));
  Device->ModeLost();
  World.Calls.clear();
  EXPECT_EQ(Device->SwitchTo(TDisplayMode::Window), TModeSwitch::Made);
  EXPECT_EQ(World.Calls, ResetAndStates(WindowedResetCall()));
  World.Calls.clear();
  EXPECT_EQ(DrawFrame(), TFrameStart::Drawing);
  EXPECT_EQ(World.Calls, ExpectedCalls(DrawnAfresh));
}

// A lost device is brought back by its frames, not switched under them.
TEST_F(DeviceFramesTest, NoSwitchWhileLost) {
  ASSERT_TRUE(Prepare(true));
  World.NextResults = {{"Present", {D3DERR_DEVICELOST}}};
  DrawFrame();
  World.Calls.clear();
  EXPECT_EQ(Device->SwitchTo(TDisplayMode::Window), TModeSwitch::NotNow);
  EXPECT_EQ(World.Calls, std::vector<TFakeCall>{});
  EXPECT_EQ(Device->Mode(), TDisplayMode::FullScreen);
}

}  // namespace
