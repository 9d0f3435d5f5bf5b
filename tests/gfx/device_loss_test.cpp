// A lost device against the recording fake: asked once a frame whether it
// may be reset, reset with the parameters it was made with, its fixed states
// set again and its caches forgotten; nothing drawn while it is lost.
#include <cstring>
#include <deque>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/gfx/fake_device_fixture.h"

namespace {

constexpr D3DCOLOR kClearColour = 0xFF200080;
constexpr HRESULT kLost = D3DERR_DEVICELOST;
constexpr HRESULT kNotReset = D3DERR_DEVICENOTRESET;

// What one frame of the test made of the device, as its calls show.
enum class TFrame {
  Drawn,             // the whole frame, caches warm (also when Present reports the loss)
  LostAtClear,       // the clear reported the loss: nothing after it
  LostAtBeginScene,  // likewise the scene's start
  LostInTheScene,    // the sprite's draw reported it: the scene is ended, nothing presented
  StillLost,         // asked, and still lost: nothing drawn
  ResetRefused,      // asked, may be reset, Reset refused: nothing drawn
  Reset,             // asked, reset, the states set again, the frame drawn afresh
  BackUnreset,       // asked, and back without a reset: drawn with the caches warm
};

std::vector<TFakeCall> SpriteCalls() { return {SetFvfCall(), DrawSpriteFanCall()}; }

// Clear, scene, the blend mode and one sprite of texture 1, present.
std::vector<TFakeCall> FrameCalls(bool Afresh) {
  std::vector<TFakeCall> Calls{ClearCall(kClearColour), BeginSceneCall()};
  if (Afresh) {
    Calls = Join(Calls, BlendStateCalls(TRUE, FALSE));
    Calls.push_back(SetTextureCall(1));
  }
  return Join(Join(Calls, SpriteCalls()), {EndSceneCall(), PresentCall()});
}

std::vector<TFakeCall> ExpectedCalls(TFrame Frame) {
  switch (Frame) {
    case TFrame::Drawn: return FrameCalls(false);
    case TFrame::LostAtClear: return {ClearCall(kClearColour)};
    case TFrame::LostAtBeginScene: return {ClearCall(kClearColour), BeginSceneCall()};
    case TFrame::LostInTheScene:
      return Join(Join({ClearCall(kClearColour), BeginSceneCall()}, SpriteCalls()),
                  {EndSceneCall()});
    case TFrame::StillLost: return {TestCooperativeLevelCall()};
    case TFrame::ResetRefused: return {TestCooperativeLevelCall(), ResetCall()};
    case TFrame::Reset:
      return Join(Join({TestCooperativeLevelCall(), ResetCall()}, StatesOfInitialize()),
                  FrameCalls(true));
    case TFrame::BackUnreset: return Join({TestCooperativeLevelCall()}, FrameCalls(false));
  }
  return {};
}

struct TLossCase {
  const char* Name;
  bool FullScreen;
  std::map<std::string, std::deque<HRESULT>> NextResults;  // by method, call by call
  std::vector<TFrame> Frames;
};

void PrintTo(const TLossCase& Case, std::ostream* Out) { *Out << Case.Name; }

using enum TFrame;

const TLossCase kCases[] = {
    {.Name = "LostAtPresent",
     .FullScreen = true,
     .NextResults = {{"Present", {kLost}}, {"TestCooperativeLevel", {kNotReset}}},
     .Frames = {Drawn, Reset, Drawn}},
    {.Name = "LostAtClear",
     .FullScreen = true,
     .NextResults = {{"Clear", {kLost}}, {"TestCooperativeLevel", {kNotReset}}},
     .Frames = {LostAtClear, Reset, Drawn}},
    {.Name = "LostAtBeginScene",
     .FullScreen = true,
     .NextResults = {{"BeginScene", {kLost}}, {"TestCooperativeLevel", {kNotReset}}},
     .Frames = {LostAtBeginScene, Reset, Drawn}},
    {.Name = "LostInTheScene",
     .FullScreen = true,
     .NextResults = {{"DrawPrimitiveUP", {kLost}}, {"TestCooperativeLevel", {kNotReset}}},
     .Frames = {LostInTheScene, Reset, Drawn}},
    {.Name = "LostForAFewFramesThenNotReset",
     .FullScreen = true,
     .NextResults = {{"Present", {kLost}}, {"TestCooperativeLevel", {kLost, kLost, kNotReset}}},
     .Frames = {Drawn, StillLost, StillLost, Reset, Drawn}},
    {.Name = "ResetRefusedOnceThenDone",
     .FullScreen = true,
     .NextResults = {{"Present", {kLost}},
                     {"TestCooperativeLevel", {kNotReset, kNotReset}},
                     {"Reset", {D3DERR_INVALIDCALL}}},
     .Frames = {Drawn, ResetRefused, Reset, Drawn}},
    {.Name = "ResetLostAgainThenDone",
     .FullScreen = true,
     .NextResults = {{"Present", {kLost}},
                     {"TestCooperativeLevel", {kNotReset, kLost, kNotReset}},
                     {"Reset", {kLost}}},
     .Frames = {Drawn, ResetRefused, StillLost, Reset, Drawn}},
    {.Name = "LostAgainRightAfterTheReset",
     .FullScreen = true,
     .NextResults = {{"Present", {kLost, kLost}}, {"TestCooperativeLevel", {kNotReset, kNotReset}}},
     .Frames = {Drawn, Reset, Reset, Drawn}},
    {.Name = "BackWithoutAReset",
     .FullScreen = true,
     .NextResults = {{"Present", {kLost}}, {"TestCooperativeLevel", {D3D_OK}}},
     .Frames = {Drawn, BackUnreset, Drawn}},
    // Another program changing the display mode loses a windowed device too.
    {.Name = "WindowedLostAtPresent",
     .FullScreen = false,
     .NextResults = {{"Present", {kLost}}, {"TestCooperativeLevel", {kLost, kNotReset}}},
     .Frames = {Drawn, StillLost, Reset, Drawn}},
};

class DeviceLossTest : public FakeD3D9Test, public testing::WithParamInterface<TLossCase> {
 protected:
  // The device of the case with one texture bound and the blend mode set, so
  // that a frame with warm caches makes neither call again.
  testing::AssertionResult Prepare(bool FullScreen) {
    World.CheckDeviceTypeResults[D3DFMT_A8R8G8B8] = D3D_OK;
    if (!Device->Initialize(640, 480, 32, FullScreen))
      return testing::AssertionFailure() << "Initialize failed on the fake";
    Texture = Device->NewTexture(16, 16);
    if (!Texture) return testing::AssertionFailure() << "no texture";
    const std::uint32_t Pixels[16 * 16] = {};
    Device->WritePixels(Texture, Pixels, 16, 16, 32, 16 * 4);
    DrawFrame();
    World.Calls.clear();
    return testing::AssertionSuccess();
  }

  void DrawFrame() {
    Device->ClearScreen(kClearColour);
    Device->BeginDraw();
    Device->SetBlendMode(bmAlphaBlend);
    Device->DrawSprite(0, 0, Texture, 0, 0, 0, 0, 255, 255, 100);
    Device->EndDraw();
    Device->Flip();
  }

  void TearDown() override {
    Device->DisposeTexture(Texture);
    FakeD3D9Test::TearDown();
  }

  PTextureInfo Texture = nullptr;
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

TEST_P(DeviceLossTest, ResetsWithTheParametersItWasMadeWith) {
  const TLossCase& C = GetParam();
  ASSERT_TRUE(Prepare(C.FullScreen));
  World.NextResults = C.NextResults;
  for (std::size_t I = 0; I < C.Frames.size(); ++I) DrawFrame();
  for (const D3DPRESENT_PARAMETERS& Parameters : World.ResetParameters)
    EXPECT_EQ(std::memcmp(&Parameters, &World.PresentParameters, sizeof(Parameters)), 0);
  EXPECT_EQ(World.PresentParameters.Windowed != FALSE, !C.FullScreen);
}

// Managed textures live through Reset: nothing is made or written again,
// and the device holds the texture it had.
TEST_P(DeviceLossTest, KeepsItsTexturesThroughTheReset) {
  const TLossCase& C = GetParam();
  ASSERT_TRUE(Prepare(C.FullScreen));
  const std::uint32_t Texel = World.Textures.at(1)->Texel(0, 0);
  World.NextResults = C.NextResults;
  for (std::size_t I = 0; I < C.Frames.size(); ++I) DrawFrame();
  ASSERT_EQ(World.Textures.size(), 1u);
  EXPECT_EQ(World.TexturesMade, 1);
  EXPECT_EQ(World.Textures.at(1)->Texel(0, 0), Texel);
  EXPECT_EQ(World.Textures.at(1)->RefCount(), 2u);  // the record's and the bound one
}

INSTANTIATE_TEST_SUITE_P(Losses, DeviceLossTest, testing::ValuesIn(kCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A device that has never been lost makes none of these calls: an
// undisturbed run is the same as ever.
TEST_F(FakeD3D9Test, UndisturbedFramesNeverAskOrReset) {
  ASSERT_TRUE(InitializeDevice());
  for (int Frame = 0; Frame < 3; ++Frame) {
    Device->ClearScreen(kClearColour);
    Device->BeginDraw();
    Device->EndDraw();
    Device->Flip();
  }
  for (const TFakeCall& Call : World.Calls) {
    EXPECT_NE(Call.Name, "TestCooperativeLevel");
    EXPECT_NE(Call.Name, "Reset");
  }
  EXPECT_EQ(World.Calls.size(), 12u);
}

}  // namespace
