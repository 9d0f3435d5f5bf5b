// Blend modes, the scene operations and a device without Direct3D, against
// the recording fake.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "gfx/internal/d3d9_device_internals.h"
#include "tests/gfx/fake_device_fixture.h"
#include "tests/support/case_names.h"

namespace {

// Calls on a TD3DDevice are checked against the list of Direct3D calls that the fake World
// records, with World.Results forcing the outcome of a named method. A table of the four scene
// operations serves two purposes: each is run against several results, and all are run on an
// object that has no Direct3D device. The remaining tests follow SetBlendMode, which remembers the
// current mode and sends states only when it changes.
struct TSceneOperation {
  const char* Name;
  const char* Method;  // the Direct3D call behind it
  std::function<bool(TD3DDevice&)> Run;
  TFakeCall Expected;
};

std::vector<TSceneOperation> SceneOperations() {
  return {
      {"ClearScreen", "Clear", [](TD3DDevice& D) { return D.ClearScreen(0xFF200080); },
       ClearCall(0xFF200080)},
      {"BeginDraw", "BeginScene", [](TD3DDevice& D) { return D.BeginDraw(); }, BeginSceneCall()},
      {"EndDraw", "EndScene", [](TD3DDevice& D) { return D.EndDraw(); }, EndSceneCall()},
      {"Flip", "Present", [](TD3DDevice& D) { return D.Flip(); }, PresentCall()},
  };
}

// S_FALSE and 0x087A0001 are not negative, so the SUCCEEDED macro would accept them; the
// operations must still report failure.
TEST_F(FakeD3D9Test, SceneOperationsSucceedOnlyOnAZeroResult) {
  struct TOutcome {
    HRESULT Result;
    bool Succeeds;
  };
  for (const auto& Op : SceneOperations()) {
    for (const TOutcome O :
         {TOutcome{D3D_OK, true}, TOutcome{S_FALSE, false}, TOutcome{0x087A0001, false},
          TOutcome{D3DERR_INVALIDCALL, false}, TOutcome{D3DERR_DEVICELOST, false}}) {
      SCOPED_TRACE(testing::Message() << Op.Name << " with result 0x" << std::hex << O.Result);
      // A device that reported itself lost makes no scene call until it is
      // reset (device_loss_test.cpp): each outcome starts on a new device.
      World.Results.erase(Op.Method);
      ASSERT_TRUE(InitializeDevice());
      // Set only after the device is made, so the forced result cannot disturb the set-up.
      World.Results[Op.Method] = O.Result;
      EXPECT_EQ(Op.Run(*Device), O.Succeeds);
      // The whole list is compared, so a second or a different call fails as well.
      EXPECT_EQ(World.Calls, std::vector<TFakeCall>{Op.Expected});
    }
    // Removes the last outcome, a lost device, which would otherwise still be in force while the
    // next operation's device is set up.
    World.Results.erase(Op.Method);
  }
}

// Before Initialize, after a failed one and after Shutdown: no Direct3D
// call at all, and failure reported.
void ExpectNothingHappens(TD3DDevice& Device, TFakeD3D9World& World) {
  // Drops the calls made by an earlier Initialize or Shutdown, so that only those from here on
  // count.
  World.Calls.clear();
  // The sizes are not zero and the record is not null, either of which DrawSprite refuses by
  // itself; the missing device is the one reason left.
  TTextureInfo HandMade{100, 100, 128, 128, D3DFMT_A8R8G8B8, nullptr};
  for (const auto& Op : SceneOperations()) EXPECT_FALSE(Op.Run(Device)) << Op.Name;
  EXPECT_EQ(Device.NewTexture(100, 100), nullptr);
  EXPECT_FALSE(Device.DrawSprite(0, 0, &HandMade, 0, 0, 0, 0, 255, 255, 100));
  // These two return nothing, so the empty call list below is their only check.
  Device.SetBlendMode(bmAlphaBlend);
  TD3DDeviceInternals::BindTexture(Device, 0, nullptr);
  EXPECT_TRUE(World.Calls.empty());
}

TEST_F(FakeD3D9Test, NoDeviceBeforeInitialize) { ExpectNothingHappens(*Device, World); }

TEST_F(FakeD3D9Test, NoDeviceAfterShutdown) {
  ASSERT_TRUE(InitializeDevice());
  Device->Shutdown();
  ExpectNothingHappens(*Device, World);
}

TEST_F(FakeD3D9Test, NoDeviceAfterFailedCreateDevice) {
  World.Results["CreateDevice"] = D3DERR_NOTAVAILABLE;
  ASSERT_FALSE(Device->Initialize(640, 480, 32, false));
  ExpectNothingHappens(*Device, World);
}

// No device was made, so none presents full screen: not even one asked for
// full screen whose CreateDevice failed.
TEST_F(FakeD3D9Test, NotFullScreenUntilADeviceIsMade) {
  EXPECT_EQ(Device->Mode(), TDisplayMode::Window);
  // Lets the full-screen format check succeed, so that the failure comes from CreateDevice.
  World.CheckDeviceTypeResults[D3DFMT_A8R8G8B8] = D3D_OK;
  World.Results["CreateDevice"] = D3DERR_NOTAVAILABLE;
  ASSERT_FALSE(Device->Initialize(640, 480, 32, true));
  EXPECT_EQ(Device->Mode(), TDisplayMode::Window);
}

TEST_F(FakeD3D9Test, BlendModeAskedWithoutDeviceIsNotRemembered) {
  Device->SetBlendMode(bmAlphaBlend);
  ASSERT_TRUE(InitializeDevice());
  Device->SetBlendMode(bmAlphaBlend);  // not skipped as the current mode
  // Had the first request been remembered, the second would have been skipped and this list would
  // be empty.
  EXPECT_EQ(World.Calls, BlendStateCalls(TRUE, FALSE));
}

// Modes are set one after another on one new device; Expected holds the calls of the whole
// sequence.
struct TBlendCase {
  const char* Name;
  std::vector<TBlendMode> Modes;
  std::vector<TFakeCall> Expected;
};

using case_names::PrintTo;

// Modes outside bmOpaque..bmAlphaBlend: they set no states but are remembered.
constexpr TBlendMode kUnknownMode = 5;
// The nearest value outside the known modes, to catch a range check that is off by one.
constexpr TBlendMode kFirstUnknownMode = bmAlphaBlend + 1;
constexpr TBlendMode kLargestMode = 255;

// A change to a known mode sends both states, blending first and then the alpha test, even if one
// of them already has the right value.
const TFakeCall kBlendOff = SetRenderStateCall(D3DRS_ALPHABLENDENABLE, FALSE);
const TFakeCall kBlendOn = SetRenderStateCall(D3DRS_ALPHABLENDENABLE, TRUE);
const TFakeCall kTestOff = SetRenderStateCall(D3DRS_ALPHATESTENABLE, FALSE);
const TFakeCall kTestOn = SetRenderStateCall(D3DRS_ALPHATESTENABLE, TRUE);

class BlendModeTest : public FakeD3D9Test, public testing::WithParamInterface<TBlendCase> {};

TEST_P(BlendModeTest, SetsStatesOnlyOnAChange) {
  ASSERT_TRUE(InitializeDevice());
  for (const TBlendMode Mode : GetParam().Modes) Device->SetBlendMode(Mode);
  EXPECT_EQ(World.Calls, GetParam().Expected);
}

// In UnknownAfterBlend the first mode sends two states, 255 sends none but becomes the current
// mode, and so the return to blending sends both again: four calls in all. OpaqueAfterInitialize
// shows that a new device does not count as already opaque, since the first request is sent.
INSTANTIATE_TEST_SUITE_P(
    Modes, BlendModeTest,
    testing::Values(
        TBlendCase{"OpaqueAfterInitialize", {bmOpaque}, {kBlendOff, kTestOff}},
        TBlendCase{"OpaqueTwice", {bmOpaque, bmOpaque}, {kBlendOff, kTestOff}},
        TBlendCase{"AlphaTest", {bmAlphaTest}, {kBlendOff, kTestOn}},
        TBlendCase{"AlphaBlendTwice", {bmAlphaBlend, bmAlphaBlend}, {kBlendOn, kTestOff}},
        TBlendCase{
            "BlendThenOpaque", {bmAlphaBlend, bmOpaque}, {kBlendOn, kTestOff, kBlendOff, kTestOff}},
        TBlendCase{
            "TestThenBlend", {bmAlphaTest, bmAlphaBlend}, {kBlendOff, kTestOn, kBlendOn, kTestOff}},
        TBlendCase{"UnknownThenOpaque", {kUnknownMode, bmOpaque}, {kBlendOff, kTestOff}},
        TBlendCase{"UnknownTwice", {kUnknownMode, kUnknownMode}, {}},
        TBlendCase{"JustPastTheModes", {kFirstUnknownMode}, {}},
        TBlendCase{"UnknownAfterBlend",
                   {bmAlphaBlend, kLargestMode, bmAlphaBlend},
                   {kBlendOn, kTestOff, kBlendOn, kTestOff}}),
    TCaseName());

}  // namespace
