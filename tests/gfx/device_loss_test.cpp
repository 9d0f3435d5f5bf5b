// A lost device against the recording fake: asked once a frame whether it
// may be reset, reset with the parameters it was made with (in its window
// when full screen is refused), its fixed states set again and its caches
// forgotten; nothing drawn while it is lost, and no call at all once only a
// new device would draw.
#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/gfx/device_frames.h"
#include "tests/support/case_names.h"
#include "tests/support/test_window.h"

namespace {

constexpr HRESULT kLost = D3DERR_DEVICELOST;
constexpr HRESULT kNotReset = D3DERR_DEVICENOTRESET;
constexpr HRESULT kRefused = D3DERR_INVALIDCALL;
constexpr HRESULT kDriverError = D3DERR_DRIVERINTERNALERROR;

// Where a case leaves the device.
enum class TEnding { FullScreen, Window, NeedsNewDevice };

struct TLossCase {
  const char* Name;
  bool FullScreen;
  std::map<std::string, std::deque<HRESULT>> NextResults;  // by method, call by call
  std::vector<TFrame> Frames;
  TEnding Ending;
};

using case_names::PrintTo;

using enum TFrame;
using enum TEnding;

const TLossCase kCases[] = {
    {.Name = "LostAtPresent",
     .FullScreen = true,
     .NextResults = {{"Present", {kLost}}, {"TestCooperativeLevel", {kNotReset}}},
     .Frames = {Drawn, FullScreenReset, Drawn},
     .Ending = FullScreen},
    {.Name = "LostAtClear",
     .FullScreen = true,
     .NextResults = {{"Clear", {kLost}}, {"TestCooperativeLevel", {kNotReset}}},
     .Frames = {LostAtClear, FullScreenReset, Drawn},
     .Ending = FullScreen},
    {.Name = "LostAtBeginScene",
     .FullScreen = true,
     .NextResults = {{"BeginScene", {kLost}}, {"TestCooperativeLevel", {kNotReset}}},
     .Frames = {LostAtBeginScene, FullScreenReset, Drawn},
     .Ending = FullScreen},
    {.Name = "LostInTheScene",
     .FullScreen = true,
     .NextResults = {{"DrawPrimitiveUP", {kLost}}, {"TestCooperativeLevel", {kNotReset}}},
     .Frames = {LostInTheScene, FullScreenReset, Drawn},
     .Ending = FullScreen},
    {.Name = "LostForAFewFramesThenNotReset",
     .FullScreen = true,
     .NextResults = {{"Present", {kLost}}, {"TestCooperativeLevel", {kLost, kLost, kNotReset}}},
     .Frames = {Drawn, StillLost, StillLost, FullScreenReset, Drawn},
     .Ending = FullScreen},
    // The display no longer offers the mode (a remote session, another
    // resolution): the carousel goes on in its window.
    {.Name = "FullScreenRefusedThenWindowed",
     .FullScreen = true,
     .NextResults = {{"Present", {kLost}},
                     {"TestCooperativeLevel", {kNotReset}},
                     {"Reset", {kRefused}}},
     .Frames = {Drawn, FullScreenRefusedThenWindow, Drawn, Drawn},
     .Ending = Window},
    {.Name = "FullScreenRefusedThenLostInTheWindow",
     .FullScreen = true,
     .NextResults = {{"Present", {kLost}},
                     {"TestCooperativeLevel", {kNotReset, kNotReset}},
                     {"Reset", {kRefused, kLost}}},
     .Frames = {Drawn, FullScreenRefusedWindowFailed, WindowedReset, Drawn},
     .Ending = Window},
    {.Name = "EveryResetRefused",
     .FullScreen = true,
     .NextResults = {{"Present", {kLost}},
                     {"TestCooperativeLevel", {kNotReset}},
                     {"Reset", {kRefused, kRefused}}},
     .Frames = {Drawn, FullScreenRefusedWindowFailed, NoCall, NoCall},
     .Ending = NeedsNewDevice},
    {.Name = "ResetLostAgainThenDone",
     .FullScreen = true,
     .NextResults = {{"Present", {kLost}},
                     {"TestCooperativeLevel", {kNotReset, kLost, kNotReset}},
                     {"Reset", {kLost}}},
     .Frames = {Drawn, FullScreenResetFailed, StillLost, FullScreenReset, Drawn},
     .Ending = FullScreen},
    {.Name = "LostAgainRightAfterTheReset",
     .FullScreen = true,
     .NextResults = {{"Present", {kLost, kLost}}, {"TestCooperativeLevel", {kNotReset, kNotReset}}},
     .Frames = {Drawn, FullScreenReset, FullScreenReset, Drawn},
     .Ending = FullScreen},
    {.Name = "BackWithoutAReset",
     .FullScreen = true,
     .NextResults = {{"Present", {kLost}}, {"TestCooperativeLevel", {D3D_OK}}},
     .Frames = {Drawn, BackUnreset, Drawn},
     .Ending = FullScreen},
    // Another program changing the display mode loses a windowed device too.
    {.Name = "WindowedLostAtPresent",
     .FullScreen = false,
     .NextResults = {{"Present", {kLost}}, {"TestCooperativeLevel", {kLost, kNotReset}}},
     .Frames = {Drawn, StillLost, WindowedReset, Drawn},
     .Ending = Window},
    {.Name = "WindowedResetRefused",
     .FullScreen = false,
     .NextResults = {{"Present", {kLost}},
                     {"TestCooperativeLevel", {kNotReset}},
                     {"Reset", {kRefused}}},
     .Frames = {Drawn, WindowedResetFailed, NoCall},
     .Ending = NeedsNewDevice},
    // Direct3D's advice for a driver error: a new device.
    {.Name = "DriverErrorAtPresent",
     .FullScreen = true,
     .NextResults = {{"Present", {kDriverError}}},
     .Frames = {Drawn, NoCall, NoCall},
     .Ending = NeedsNewDevice},
    {.Name = "DriverErrorInTheScene",
     .FullScreen = true,
     .NextResults = {{"DrawPrimitiveUP", {kDriverError}}},
     .Frames = {LostInTheScene, NoCall},
     .Ending = NeedsNewDevice},
    {.Name = "DriverErrorWhenAsked",
     .FullScreen = true,
     .NextResults = {{"Present", {kLost}}, {"TestCooperativeLevel", {kDriverError}}},
     .Frames = {Drawn, StillLost, NoCall},
     .Ending = NeedsNewDevice},
    {.Name = "DriverErrorAtReset",
     .FullScreen = true,
     .NextResults = {{"Present", {kLost}},
                     {"TestCooperativeLevel", {kNotReset}},
                     {"Reset", {kDriverError}}},
     .Frames = {Drawn, FullScreenResetFailed, NoCall},
     .Ending = NeedsNewDevice},
};

class DeviceLossTest : public DeviceFramesTest, public testing::WithParamInterface<TLossCase> {
 protected:
  // The frames of the case, the fake answering as it scripts; what each
  // frame's start found.
  std::vector<TFrameStart> DrawTheFrames() {
    World.NextResults = GetParam().NextResults;
    std::vector<TFrameStart> Starts;
    for (std::size_t I = 0; I < GetParam().Frames.size(); ++I) Starts.push_back(DrawFrame());
    return Starts;
  }
};

TEST_P(DeviceLossTest, MakesTheCallsOfEachFrame) {
  const TLossCase& C = GetParam();
  ASSERT_TRUE(Prepare(C.FullScreen));
  World.NextResults = C.NextResults;
  for (std::size_t I = 0; I < C.Frames.size(); ++I) {
    SCOPED_TRACE(testing::Message() << "frame " << I + 1);
    World.Calls.clear();
    DrawFrame();
    EXPECT_EQ(World.Calls, ExpectedCalls(C.Frames[I]));
  }
  for (const auto& [Method, Left] : World.NextResults)
    EXPECT_TRUE(Left.empty()) << Method << " was called fewer times than the case scripts";
}

// The frame's start says when the device went into the window by itself (the
// window then needs the windowed carousel's frame) and when only a new device
// would draw; the last frame of every other ending draws.
TEST_P(DeviceLossTest, EndsInTheModeOrNeedingANewDevice) {
  const TLossCase& C = GetParam();
  ASSERT_TRUE(Prepare(C.FullScreen));
  const std::vector<TFrameStart> Starts = DrawTheFrames();
  EXPECT_EQ(Device->NeedsNewDevice(), C.Ending == NeedsNewDevice);
  if (C.Ending != NeedsNewDevice) {
    EXPECT_EQ(Device->Mode() == TDisplayMode::FullScreen, C.Ending == FullScreen);
  }
  EXPECT_EQ(std::count(Starts.begin(), Starts.end(), TFrameStart::FellBackToWindow),
            C.FullScreen && C.Ending == Window ? 1 : 0);
  ASSERT_FALSE(Starts.empty());
  EXPECT_EQ(Starts.back(),
            C.Ending == NeedsNewDevice ? TFrameStart::NeedsNewDevice : TFrameStart::Drawing);
}

// The Resets the case's frames make, as their calls say.
std::size_t ResetsOf(const TLossCase& Case) {
  std::size_t Resets = 0;
  for (const TFrame Frame : Case.Frames)
    for (const TFakeCall& Call : ExpectedCalls(Frame)) Resets += Call.Name == "Reset" ? 1 : 0;
  return Resets;
}

// Every Reset takes what the device was made with; only the mode (Windowed,
// the back buffer's format), which the call records show, may differ. A
// device back without a Reset makes none.
TEST_P(DeviceLossTest, ResetsWithTheParametersItWasMadeWith) {
  const TLossCase& C = GetParam();
  ASSERT_TRUE(Prepare(C.FullScreen));
  DrawTheFrames();
  ASSERT_EQ(World.ResetParameters.size(), ResetsOf(C));
  for (const D3DPRESENT_PARAMETERS& Parameters : World.ResetParameters) {
    D3DPRESENT_PARAMETERS Made = World.PresentParameters;
    Made.Windowed = Parameters.Windowed;
    Made.BackBufferFormat = Parameters.BackBufferFormat;
    EXPECT_EQ(std::memcmp(&Parameters, &Made, sizeof(Parameters)), 0);
  }
  EXPECT_EQ(World.PresentParameters.Windowed != FALSE, !C.FullScreen);
}

// Managed textures live through Reset: nothing is made or written again,
// and the device holds the texture it had.
TEST_P(DeviceLossTest, KeepsItsTexturesThroughTheReset) {
  const TLossCase& C = GetParam();
  ASSERT_TRUE(Prepare(C.FullScreen));
  const std::uint32_t Texel = World.Textures.at(1)->Texel(0, 0);
  DrawTheFrames();
  ASSERT_EQ(World.Textures.size(), 1u);
  EXPECT_EQ(World.TexturesMade, 1);
  EXPECT_EQ(World.Textures.at(1)->Texel(0, 0), Texel);
  EXPECT_EQ(World.Textures.at(1)->RefCount(), 2u);  // the record's and the bound one
}

INSTANTIATE_TEST_SUITE_P(Losses, DeviceLossTest, testing::ValuesIn(kCases), TCaseName());

// A device that has never been lost makes none of these calls: an
// undisturbed run is the same as ever.
TEST_F(FakeD3D9Test, UndisturbedFramesNeverAskOrReset) {
  ASSERT_TRUE(InitializeDevice());
  for (int Frame = 0; Frame < 3; ++Frame) {
    EXPECT_EQ(Device->StartFrame(), TFrameStart::Drawing);
    Device->ClearScreen(kFrameClearColour);
    Device->BeginDraw();
    Device->EndDraw();
    Device->Flip();
  }
  const std::vector<TFakeCall> Frame{ClearCall(kFrameClearColour), BeginSceneCall(), EndSceneCall(),
                                     PresentCall()};
  EXPECT_EQ(World.Calls, Join(Join(Frame, Frame), Frame));
}

// A loss reported inside an operation ends that operation too, and what the
// caches would have remembered is set again once the device is back.
struct TOperationLossCase {
  const char* Name;
  const char* LostAt;                // the method that reports the loss
  std::vector<TFakeCall> LostFrame;  // the calls of the frame it happens in
  std::vector<TFakeCall> FrameBack;  // the next frame, back without a reset
};

const TFakeCall kClear = ClearCall(kFrameClearColour);
const TFakeCall kBlendOn = SetRenderStateCall(D3DRS_ALPHABLENDENABLE, TRUE);

std::vector<TOperationLossCase> OperationLossCases() {
  const std::vector<TFakeCall> Start{kClear, BeginSceneCall()};
  const std::vector<TFakeCall> Blend = BlendStateCalls(TRUE, FALSE);
  const std::vector<TFakeCall> Sprite{SetFvfCall(), DrawSpriteFanCall()};
  const std::vector<TFakeCall> End{EndSceneCall(), PresentCall()};
  return {
      {.Name = "AtTheFirstBlendState",
       .LostAt = "SetRenderState",
       .LostFrame = Join(Start, {kBlendOn, EndSceneCall()}),
       .FrameBack = Join({TestCooperativeLevelCall()}, ExpectedCalls(DrawnAfresh))},
      {.Name = "AtTheBinding",
       .LostAt = "SetTexture",
       .LostFrame = Join(Join(Start, Blend), {SetTextureCall(1), EndSceneCall()}),
       .FrameBack = Join(Join({TestCooperativeLevelCall()}, Start),
                         Join(Join({SetTextureCall(1)}, Sprite), End))},
      {.Name = "AtTheVertexFormat",
       .LostAt = "SetFVF",
       .LostFrame = Join(Join(Start, Blend), {SetTextureCall(1), SetFvfCall(), EndSceneCall()}),
       .FrameBack = Join(Join({TestCooperativeLevelCall()}, Start), Join(Sprite, End))},
  };
}

class OperationLossTest : public DeviceFramesTest,
                          public testing::WithParamInterface<TOperationLossCase> {};

TEST_P(OperationLossTest, EndsTheOperationAndTheFrame) {
  const TOperationLossCase& C = GetParam();
  ASSERT_TRUE(InitializeDevice());  // cold caches: the frame sets the blend mode and binds
  Texture = Device->NewTexture(16, 16);
  ASSERT_NE(Texture, nullptr);
  World.Calls.clear();
  World.NextResults = {{C.LostAt, {D3DERR_DEVICELOST}}, {"TestCooperativeLevel", {D3D_OK}}};
  DrawFrame();
  EXPECT_EQ(World.Calls, C.LostFrame);
  World.Calls.clear();
  DrawFrame();
  EXPECT_EQ(World.Calls, C.FrameBack);
}

INSTANTIATE_TEST_SUITE_P(Operations, OperationLossTest, testing::ValuesIn(OperationLossCases()),
                         TCaseName());

// Lost at Initialize's own Present: textures are made and written on the
// lost device (managed ones may be), and the first frame resets it. The
// pixels written before the Reset are those the texture holds after it.
TEST_F(DeviceFramesTest, LostAtStartUpKeepsTheTexturesMadeBeforeTheReset) {
  World.CheckDeviceTypeResults[D3DFMT_A8R8G8B8] = D3D_OK;
  World.NextResults = {{"Present", {D3DERR_DEVICELOST}},
                       {"TestCooperativeLevel", {D3DERR_DEVICENOTRESET}}};
  ASSERT_TRUE(Device->Initialize(640, 480, 32, true));
  Texture = Device->NewTexture(16, 16);
  ASSERT_NE(Texture, nullptr);
  std::uint32_t Pixels[16 * 16];
  for (std::uint32_t I = 0; I < 16 * 16; ++I) Pixels[I] = 0xFF000000u | (I * 0x010203u);
  EXPECT_TRUE(Device->WritePixels(Texture, Pixels, 16, 16, 32, 16 * 4));
  World.Calls.clear();
  DrawFrame();
  EXPECT_EQ(World.Calls, ExpectedCalls(FullScreenReset));
  for (UINT Y = 0; Y < 16; ++Y)
    for (UINT X = 0; X < 16; ++X)
      ASSERT_EQ(World.Textures.at(1)->Texel(X, Y), Pixels[Y * 16 + X]) << X << "," << Y;
}

// Minimised, the window shows nothing: no frame is drawn into it and a lost
// device is not asked, until the window is restored.
TEST_F(DeviceFramesTest, MinimisedWindowGetsNoFrameAndNoQuestion) {
  TTestWindow Window;
  Device = std::make_unique<TD3DDevice>(Window.Handle());
  ASSERT_TRUE(Prepare(false));
  ShowWindow(Window.Handle(), SW_MINIMIZE);
  DrawFrame();
  EXPECT_EQ(World.Calls, std::vector<TFakeCall>{});

  ShowWindow(Window.Handle(), SW_RESTORE);
  World.NextResults = {{"Present", {D3DERR_DEVICELOST}},
                       {"TestCooperativeLevel", {D3DERR_DEVICENOTRESET}}};
  DrawFrame();  // lost at its Present
  ShowWindow(Window.Handle(), SW_MINIMIZE);
  World.Calls.clear();
  DrawFrame();
  EXPECT_EQ(World.Calls, std::vector<TFakeCall>{});

  ShowWindow(Window.Handle(), SW_RESTORE);
  DrawFrame();
  EXPECT_EQ(World.Calls, ExpectedCalls(WindowedReset, Window.Handle()));
}

// The display left the full-screen mode with no loss reported (another
// program switched it): the next frame's start resets the device into its
// mode, unasked, and on from there as after a loss. A windowed device has
// no mode to lose, and a lost one is asked as before.
struct TModeLostCase {
  const char* Name;
  bool FullScreen;
  bool LostFirst;  // lost at a Present before the mode went
  std::map<std::string, std::deque<HRESULT>> NextResults;
  std::vector<TFrame> Frames;
  TEnding Ending;
};

const TModeLostCase kModeLostCases[] = {
    {.Name = "TakenBack",
     .FullScreen = true,
     .LostFirst = false,
     .NextResults = {},
     .Frames = {ModeTakenBack, Drawn},
     .Ending = FullScreen},
    {.Name = "RefusedGoesIntoTheWindow",
     .FullScreen = true,
     .LostFirst = false,
     .NextResults = {{"Reset", {kRefused}}},
     .Frames = {ModeRefusedThenWindow, Drawn},
     .Ending = Window},
    {.Name = "LostOnTheWayThenAsked",
     .FullScreen = true,
     .LostFirst = false,
     .NextResults = {{"Reset", {kLost}}, {"TestCooperativeLevel", {kNotReset}}},
     .Frames = {ModeResetFailed, FullScreenReset, Drawn},
     .Ending = FullScreen},
    {.Name = "DriverErrorOnTheWay",
     .FullScreen = true,
     .LostFirst = false,
     .NextResults = {{"Reset", {kDriverError}}},
     .Frames = {ModeResetFailed, NoCall},
     .Ending = NeedsNewDevice},
    {.Name = "WindowedHasNoModeToLose",
     .FullScreen = false,
     .LostFirst = false,
     .NextResults = {},
     .Frames = {Drawn},
     .Ending = Window},
    {.Name = "AlreadyLostIsAskedAsBefore",
     .FullScreen = true,
     .LostFirst = true,
     .NextResults = {{"TestCooperativeLevel", {kNotReset}}},
     .Frames = {FullScreenReset, Drawn},
     .Ending = FullScreen},
};

class ModeLostTest : public DeviceFramesTest, public testing::WithParamInterface<TModeLostCase> {};

TEST_P(ModeLostTest, ResetsIntoTheModeAtTheNextFrame) {
  const TModeLostCase& C = GetParam();
  ASSERT_TRUE(Prepare(C.FullScreen));
  if (C.LostFirst) {
    World.NextResults = {{"Present", {kLost}}};
    DrawFrame();
    World.Calls.clear();
  }
  World.NextResults = C.NextResults;
  Device->ModeLost();
  std::vector<TFrameStart> Starts;
  for (std::size_t I = 0; I < C.Frames.size(); ++I) {
    SCOPED_TRACE(testing::Message() << "frame " << I + 1);
    World.Calls.clear();
    Starts.push_back(DrawFrame());
    EXPECT_EQ(World.Calls, ExpectedCalls(C.Frames[I]));
  }
  EXPECT_EQ(Device->NeedsNewDevice(), C.Ending == NeedsNewDevice);
  if (C.Ending != NeedsNewDevice) {
    EXPECT_EQ(Device->Mode() == TDisplayMode::FullScreen, C.Ending == FullScreen);
  }
  EXPECT_EQ(std::count(Starts.begin(), Starts.end(), TFrameStart::FellBackToWindow),
            C.FullScreen && C.Ending == Window ? 1 : 0);
  for (const auto& [Method, Left] : World.NextResults)
    EXPECT_TRUE(Left.empty()) << Method << " was called fewer times than the case scripts";
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeLostTest, testing::ValuesIn(kModeLostCases), TCaseName());

// Minimised, the mode is not taken back: nothing is drawn until the window
// is restored, and then the first frame takes it.
TEST_F(DeviceFramesTest, AModeLostWhileMinimisedIsTakenBackOnceRestored) {
  TTestWindow Window;
  Device = std::make_unique<TD3DDevice>(Window.Handle());
  ASSERT_TRUE(Prepare(true));
  ShowWindow(Window.Handle(), SW_MINIMIZE);
  Device->ModeLost();
  DrawFrame();
  EXPECT_EQ(World.Calls, std::vector<TFakeCall>{});
  ShowWindow(Window.Handle(), SW_RESTORE);
  DrawFrame();
  EXPECT_EQ(World.Calls, ExpectedCalls(ModeTakenBack, Window.Handle()));
}

}  // namespace
