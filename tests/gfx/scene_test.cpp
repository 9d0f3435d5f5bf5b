// Blend modes, the scene operations and a device without Direct3D, against
// the recording fake.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/gfx/fake_device_fixture.h"

namespace {

struct SceneOperation {
  const char* Name;
  const char* Method;  // the Direct3D call behind it
  std::function<bool(TD3DDevice&)> Run;
  TFakeCall Expected;
};

std::vector<SceneOperation> SceneOperations() {
  return {
      {"ClearScreen",
       "Clear",
       [](TD3DDevice& d) { return d.ClearScreen(0xFF200080); },
       {"Clear", {0, 0, D3DCLEAR_TARGET, 0xFF200080u, FloatBits(1.0f), 0}}},
      {"BeginDraw", "BeginScene", [](TD3DDevice& d) { return d.BeginDraw(); }, {"BeginScene", {}}},
      {"EndDraw", "EndScene", [](TD3DDevice& d) { return d.EndDraw(); }, {"EndScene", {}}},
      {"Flip",
       "Present",
       [](TD3DDevice& d) { return d.Flip(); },
       {"Present", {0, 0, HandleBits(FakeWindow()), 0}}},
  };
}

TEST_F(FakeD3D9Test, SceneOperationsSucceedOnlyOnAZeroResult) {
  InitializeDevice();
  struct Outcome {
    HRESULT Result;
    bool Succeeds;
  };
  for (const auto& op : SceneOperations()) {
    for (const Outcome o :
         {Outcome{D3D_OK, true}, Outcome{S_FALSE, false}, Outcome{0x087A0001, false},
          Outcome{D3DERR_INVALIDCALL, false}, Outcome{D3DERR_DEVICELOST, false}}) {
      SCOPED_TRACE(testing::Message() << op.Name << " with result 0x" << std::hex << o.Result);
      World.Calls.clear();
      World.Results[op.Method] = o.Result;
      EXPECT_EQ(op.Run(*Device), o.Succeeds);
      EXPECT_EQ(World.Calls, std::vector<TFakeCall>{op.Expected});
    }
    World.Results.erase(op.Method);
  }
}

// Before Initialize, after a failed one and after Shutdown: no Direct3D
// call at all, and failure reported.
void ExpectNothingHappens(TD3DDevice& Device, TFakeD3D9World& World) {
  World.Calls.clear();
  TTextureInfo handMade{100, 100, 128, 128, D3DFMT_A8R8G8B8, nullptr};
  for (const auto& op : SceneOperations()) EXPECT_FALSE(op.Run(Device)) << op.Name;
  EXPECT_EQ(Device.NewTexture(100, 100), nullptr);
  EXPECT_FALSE(Device.DrawSprite(0, 0, &handMade, 0, 0, 0, 0, 255, 255, 100));
  Device.SetBlendMode(bmAlphaBlend);
  Device.BindTexture(0, nullptr);
  EXPECT_TRUE(World.Calls.empty());
}

TEST_F(FakeD3D9Test, NoDeviceBeforeInitialize) { ExpectNothingHappens(*Device, World); }

TEST_F(FakeD3D9Test, NoDeviceAfterShutdown) {
  InitializeDevice();
  Device->Shutdown();
  ExpectNothingHappens(*Device, World);
}

TEST_F(FakeD3D9Test, NoDeviceAfterFailedCreateDevice) {
  World.Results["CreateDevice"] = D3DERR_NOTAVAILABLE;
  ASSERT_FALSE(Device->Initialize(640, 480, 32, false));
  ExpectNothingHappens(*Device, World);
}

TEST_F(FakeD3D9Test, BlendModeAskedWithoutDeviceIsNotRemembered) {
  Device->SetBlendMode(bmAlphaBlend);
  InitializeDevice();
  Device->SetBlendMode(bmAlphaBlend);  // not skipped as the current mode
  EXPECT_EQ(World.Calls, (std::vector<TFakeCall>{RenderState(D3DRS_ALPHABLENDENABLE, TRUE),
                                                 RenderState(D3DRS_ALPHATESTENABLE, FALSE)}));
}

struct BlendCase {
  const char* Name;
  std::vector<TBlendMode> Modes;
  std::vector<TFakeCall> Expected;
};

void PrintTo(const BlendCase& Case, std::ostream* Out) { *Out << Case.Name; }

const TFakeCall kBlendOff = RenderState(D3DRS_ALPHABLENDENABLE, FALSE);
const TFakeCall kBlendOn = RenderState(D3DRS_ALPHABLENDENABLE, TRUE);
const TFakeCall kTestOff = RenderState(D3DRS_ALPHATESTENABLE, FALSE);
const TFakeCall kTestOn = RenderState(D3DRS_ALPHATESTENABLE, TRUE);

class BlendModeTest : public FakeD3D9Test, public testing::WithParamInterface<BlendCase> {};

TEST_P(BlendModeTest, SetsStatesOnlyOnAChange) {
  InitializeDevice();
  for (const TBlendMode mode : GetParam().Modes) Device->SetBlendMode(mode);
  EXPECT_EQ(World.Calls, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BlendModeTest,
    testing::Values(
        BlendCase{"OpaqueAfterInitialize", {bmOpaque}, {kBlendOff, kTestOff}},
        BlendCase{"OpaqueTwice", {bmOpaque, bmOpaque}, {kBlendOff, kTestOff}},
        BlendCase{"AlphaTest", {bmAlphaTest}, {kBlendOff, kTestOn}},
        BlendCase{"AlphaBlendTwice", {bmAlphaBlend, bmAlphaBlend}, {kBlendOn, kTestOff}},
        BlendCase{
            "BlendThenOpaque", {bmAlphaBlend, bmOpaque}, {kBlendOn, kTestOff, kBlendOff, kTestOff}},
        BlendCase{
            "TestThenBlend", {bmAlphaTest, bmAlphaBlend}, {kBlendOff, kTestOn, kBlendOn, kTestOff}},
        BlendCase{"UnknownThenOpaque", {5, bmOpaque}, {kBlendOff, kTestOff}},
        BlendCase{"UnknownTwice", {5, 5}, {}},
        BlendCase{"UnknownAfterBlend",
                  {bmAlphaBlend, 255, bmAlphaBlend},
                  {kBlendOn, kTestOff, kBlendOn, kTestOff}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
