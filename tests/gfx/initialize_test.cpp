// Display set-up against the recording fake: every call, in order.
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/gfx/fake_device_fixture.h"
#include "tests/support/test_window.h"

namespace {

std::uint64_t Fmt(D3DFORMAT Format) { return static_cast<std::uint64_t>(Format); }

TFakeCall CheckDeviceType(D3DFORMAT Format) {
  return {"CheckDeviceType", {0, D3DDEVTYPE_HAL, Fmt(Format), Fmt(Format), 0}};
}

TFakeCall TextureStage(D3DTEXTURESTAGESTATETYPE Type, DWORD Value) {
  return {"SetTextureStageState", {0, static_cast<std::uint64_t>(Type), Value}};
}

TFakeCall Sampler(D3DSAMPLERSTATETYPE Type, DWORD Value) {
  return {"SetSamplerState", {0, static_cast<std::uint64_t>(Type), Value}};
}

// Everything after a successful CreateDevice.
std::vector<TFakeCall> CallsAfterCreateDevice() {
  return {
      {"GetDeviceCaps", {}},
      {"GetDisplayMode", {0}},
      TextureStage(D3DTSS_TEXCOORDINDEX, 0),
      TextureStage(D3DTSS_COLORARG1, D3DTA_TEXTURE),
      TextureStage(D3DTSS_COLORARG2, D3DTA_DIFFUSE),
      TextureStage(D3DTSS_COLOROP, D3DTOP_MODULATE),
      TextureStage(D3DTSS_ALPHAARG1, D3DTA_TEXTURE),
      TextureStage(D3DTSS_ALPHAARG2, D3DTA_DIFFUSE),
      TextureStage(D3DTSS_ALPHAOP, D3DTOP_MODULATE),
      Sampler(D3DSAMP_MINFILTER, D3DTEXF_LINEAR),
      Sampler(D3DSAMP_MAGFILTER, D3DTEXF_LINEAR),
      RenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA),
      RenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA),
      RenderState(D3DRS_ALPHAREF, 0),
      RenderState(D3DRS_ALPHAFUNC, D3DCMP_NOTEQUAL),
      RenderState(D3DRS_CULLMODE, D3DCULL_NONE),
      {"Clear", {0, 0, D3DCLEAR_TARGET, 0xFF000000u, FloatBits(1.0f), 0}},
      {"Present", {0, 0, HandleBits(FakeWindow()), 0}},
  };
}

const TFakeCall kCreate9{"Direct3DCreate9", {31}};
const TFakeCall kCreateDevice{
    "CreateDevice",
    {0, D3DDEVTYPE_HAL, HandleBits(FakeWindow()), D3DCREATE_SOFTWARE_VERTEXPROCESSING}};

std::vector<TFakeCall> Join(std::vector<TFakeCall> Head, const std::vector<TFakeCall>& Tail) {
  Head.insert(Head.end(), Tail.begin(), Tail.end());
  return Head;
}

struct FormatCase {
  const char* Name;
  std::int32_t BitsPerPixel;
  bool FullScreen;
  std::map<D3DFORMAT, HRESULT> Accepted;  // CheckDeviceType results
  std::vector<D3DFORMAT> Queried;
  D3DFORMAT BackBuffer;  // UNKNOWN: windowed device
};

void PrintTo(const FormatCase& Case, std::ostream* Out) { *Out << Case.Name; }

const FormatCase kFormatCases[] = {
    {"A8R8G8B8Accepted",
     32,
     true,
     {{D3DFMT_A8R8G8B8, D3D_OK}, {D3DFMT_X8R8G8B8, D3D_OK}},
     {D3DFMT_A8R8G8B8},
     D3DFMT_A8R8G8B8},
    {"OnlyX8R8G8B8",
     32,
     true,
     {{D3DFMT_X8R8G8B8, D3D_OK}},
     {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8},
     D3DFMT_X8R8G8B8},
    {"Neither32", 32, true, {}, {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8}, D3DFMT_UNKNOWN},
    {"A1R5G5B5Accepted",
     16,
     true,
     {{D3DFMT_A1R5G5B5, D3D_OK}, {D3DFMT_R5G6B5, D3D_OK}},
     {D3DFMT_A1R5G5B5},
     D3DFMT_A1R5G5B5},
    {"OnlyR5G6B5",
     16,
     true,
     {{D3DFMT_R5G6B5, D3D_OK}},
     {D3DFMT_A1R5G5B5, D3DFMT_R5G6B5},
     D3DFMT_R5G6B5},
    {"Neither16", 16, true, {}, {D3DFMT_A1R5G5B5, D3DFMT_R5G6B5}, D3DFMT_UNKNOWN},
    {"Depth24NoQuery", 24, true, {{D3DFMT_A8R8G8B8, D3D_OK}}, {}, D3DFMT_UNKNOWN},
    {"Depth0NoQuery", 0, true, {{D3DFMT_A8R8G8B8, D3D_OK}}, {}, D3DFMT_UNKNOWN},
    {"WindowedNoQuery", 32, false, {{D3DFMT_A8R8G8B8, D3D_OK}}, {}, D3DFMT_UNKNOWN},
    // Judged by sign: a success code other than zero accepts.
    {"PositiveResultAccepts",
     32,
     true,
     {{D3DFMT_A8R8G8B8, S_FALSE}},
     {D3DFMT_A8R8G8B8},
     D3DFMT_A8R8G8B8},
    {"NegativeResultRefuses",
     32,
     true,
     {{D3DFMT_A8R8G8B8, D3DERR_NOTAVAILABLE}, {D3DFMT_X8R8G8B8, E_FAIL}},
     {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8},
     D3DFMT_UNKNOWN},
};

class InitializeFormatTest : public FakeD3D9Test, public testing::WithParamInterface<FormatCase> {};

TEST_P(InitializeFormatTest, MakesTheCallsInOrder) {
  const FormatCase& c = GetParam();
  World.CheckDeviceTypeResults = c.Accepted;
  ASSERT_TRUE(Device->Initialize(640, 480, c.BitsPerPixel, c.FullScreen));

  std::vector<TFakeCall> expected{kCreate9};
  for (const D3DFORMAT format : c.Queried) expected.push_back(CheckDeviceType(format));
  expected.push_back(kCreateDevice);
  EXPECT_EQ(World.Calls, Join(expected, CallsAfterCreateDevice()));
}

TEST_P(InitializeFormatTest, FillsThePresentParameters) {
  const FormatCase& c = GetParam();
  World.CheckDeviceTypeResults = c.Accepted;
  ASSERT_TRUE(Device->Initialize(640, 480, c.BitsPerPixel, c.FullScreen));

  const D3DPRESENT_PARAMETERS& pp = World.PresentParameters;
  const bool windowed = c.BackBuffer == D3DFMT_UNKNOWN;
  EXPECT_EQ(pp.BackBufferWidth, 640u);
  EXPECT_EQ(pp.BackBufferHeight, 480u);
  EXPECT_EQ(pp.BackBufferFormat, c.BackBuffer);
  EXPECT_EQ(pp.BackBufferCount, 1u);
  EXPECT_EQ(pp.MultiSampleType, D3DMULTISAMPLE_NONE);
  EXPECT_EQ(pp.MultiSampleQuality, 0u);
  EXPECT_EQ(pp.SwapEffect, D3DSWAPEFFECT_DISCARD);
  EXPECT_EQ(pp.hDeviceWindow, nullptr);
  // True is written with all bits set.
  EXPECT_EQ(static_cast<std::uint32_t>(pp.Windowed), windowed ? 0xFFFFFFFFu : 0u);
  EXPECT_EQ(pp.EnableAutoDepthStencil, FALSE);
  EXPECT_EQ(pp.AutoDepthStencilFormat, D3DFMT_UNKNOWN);
  EXPECT_EQ(pp.Flags, static_cast<DWORD>(D3DPRESENTFLAG_LOCKABLE_BACKBUFFER));
  EXPECT_EQ(pp.FullScreen_RefreshRateInHz, 0u);
  EXPECT_EQ(pp.PresentationInterval, 0u);
}

// On a real window: a full-screen request, also one that falls back to a
// windowed device, leaves the window's size alone; only a windowed request
// sizes its client area.
TEST_P(InitializeFormatTest, SizesTheWindowOnlyWhenAskedForWindowed) {
  const FormatCase& c = GetParam();
  World.CheckDeviceTypeResults = c.Accepted;
  const TTestWindow Window;
  const RECT WindowBefore = Window.WindowRect();
  const RECT ClientBefore = Window.ClientRect();
  TD3DDevice OnWindow(Window.Handle());
  ASSERT_TRUE(OnWindow.Initialize(640, 480, c.BitsPerPixel, c.FullScreen));

  const RECT WindowAfter = Window.WindowRect();
  const RECT ClientAfter = Window.ClientRect();
  EXPECT_EQ(WindowAfter.left, WindowBefore.left);
  EXPECT_EQ(WindowAfter.top, WindowBefore.top);
  if (c.FullScreen) {
    EXPECT_EQ(WindowAfter.right, WindowBefore.right);
    EXPECT_EQ(WindowAfter.bottom, WindowBefore.bottom);
    EXPECT_EQ(ClientAfter.right, ClientBefore.right);
    EXPECT_EQ(ClientAfter.bottom, ClientBefore.bottom);
  } else {
    EXPECT_EQ(ClientAfter.right - ClientAfter.left, 640);
    EXPECT_EQ(ClientAfter.bottom - ClientAfter.top, 480);
  }
  OnWindow.Shutdown();
}

INSTANTIATE_TEST_SUITE_P(Formats, InitializeFormatTest, testing::ValuesIn(kFormatCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(FakeD3D9Test, BackBufferTakesTheGivenSize) {
  ASSERT_TRUE(Device->Initialize(320, 200, 32, false));
  EXPECT_EQ(World.PresentParameters.BackBufferWidth, 320u);
  EXPECT_EQ(World.PresentParameters.BackBufferHeight, 200u);
}

TEST_F(FakeD3D9Test, NoDirect3DObjectFailsBeforeAnythingElse) {
  World.CreateGivesNull = true;
  EXPECT_FALSE(Device->Initialize(640, 480, 32, true));
  EXPECT_EQ(World.Calls, std::vector<TFakeCall>{kCreate9});
  // And the device is left without Direct3D: frame operations do nothing.
  EXPECT_FALSE(Device->ClearScreen(0));
  EXPECT_EQ(World.Calls.size(), 1u);
}

TEST_F(FakeD3D9Test, CreateDeviceJudgedBySign) {
  struct Case {
    HRESULT Result;
    bool Succeeds;
  };
  for (const Case c : {Case{D3D_OK, true}, Case{S_FALSE, true}, Case{0x7FFFFFFF, true},
                       Case{D3DERR_NOTAVAILABLE, false}, Case{D3DERR_INVALIDCALL, false},
                       Case{E_OUTOFMEMORY, false}}) {
    SCOPED_TRACE(testing::Message() << "CreateDevice result 0x" << std::hex << c.Result);
    TFakeD3D9World world;
    ActiveFakeWorld = &world;
    world.Results["CreateDevice"] = c.Result;
    TD3DDevice device(FakeWindow());
    EXPECT_EQ(device.Initialize(640, 480, 24, true), c.Succeeds);
    const std::vector<TFakeCall> upToCreate{kCreate9, kCreateDevice};
    EXPECT_EQ(world.Calls, c.Succeeds ? Join(upToCreate, CallsAfterCreateDevice()) : upToCreate);
    EXPECT_EQ(world.Device != nullptr, c.Succeeds);
    EXPECT_NE(world.D3D, nullptr);
  }
  ActiveFakeWorld = &World;
}

TEST_F(FakeD3D9Test, FailedCreateDeviceKeepsDirect3DUntilShutdown) {
  World.Results["CreateDevice"] = D3DERR_NOTAVAILABLE;
  EXPECT_FALSE(Device->Initialize(640, 480, 32, false));
  ASSERT_NE(World.D3D, nullptr);
  EXPECT_EQ(World.D3D->RefCount(), 1u);
  Device->Shutdown();
  EXPECT_EQ(World.Destroyed, std::vector<std::string>{"Direct3D"});
}

TEST_F(FakeD3D9Test, FailedReinitializeDropsTheEarlierDevice) {
  InitializeDevice();
  World.Results["CreateDevice"] = D3DERR_NOTAVAILABLE;
  EXPECT_FALSE(Device->Initialize(640, 480, 32, true));
  EXPECT_FALSE(World.Alive("Device"));
  EXPECT_FALSE(Device->BeginDraw());
}

TEST_F(FakeD3D9Test, HoldsExactlyTheReferencesItWasGiven) {
  InitializeDevice();
  ASSERT_NE(World.D3D, nullptr);
  ASSERT_NE(World.Device, nullptr);
  EXPECT_EQ(World.D3D->RefCount(), 1u);
  EXPECT_EQ(World.Device->RefCount(), 1u);
}

TEST_F(FakeD3D9Test, ShutdownReleasesTheDeviceThenDirect3D) {
  InitializeDevice();
  Device->Shutdown();
  EXPECT_EQ(World.Destroyed, (std::vector<std::string>{"Device", "Direct3D"}));
  EXPECT_TRUE(World.Calls.empty());
}

// Another Direct3D device has its own states and nothing bound: the caches
// start empty, the earlier texture is given up and bound afresh.
TEST_F(FakeD3D9Test, InitializeStartsWithEmptyCaches) {
  InitializeDevice();
  const PTextureInfo Info = Device->NewTexture(16, 16);
  ASSERT_NE(Info, nullptr);
  Device->SetBlendMode(bmAlphaBlend);
  Device->DrawSprite(0, 0, Info, 0, 0, 0, 0, 255, 255, 100);
  ASSERT_EQ(World.Textures.at(1)->RefCount(), 2u);

  ASSERT_TRUE(Device->Initialize(640, 480, 32, true));
  EXPECT_EQ(World.Textures.at(1)->RefCount(), 1u);
  World.Calls.clear();
  Device->SetBlendMode(bmAlphaBlend);
  Device->DrawSprite(0, 0, Info, 0, 0, 0, 0, 255, 255, 100);
  EXPECT_EQ(World.Calls, (std::vector<TFakeCall>{RenderState(D3DRS_ALPHABLENDENABLE, TRUE),
                                                 RenderState(D3DRS_ALPHATESTENABLE, FALSE),
                                                 {"SetTexture", {0, 1}},
                                                 {"SetFVF", {0x144}},
                                                 {"DrawPrimitiveUP", {D3DPT_TRIANGLEFAN, 2, 28}}}));
  Device->DisposeTexture(Info);
}

// The opaque mode of a new device is no promise about a new Direct3D device.
TEST_F(FakeD3D9Test, FirstBlendModeAfterInitializeSetsItsStates) {
  InitializeDevice();
  Device->SetBlendMode(bmOpaque);
  EXPECT_EQ(World.Calls, (std::vector<TFakeCall>{RenderState(D3DRS_ALPHABLENDENABLE, FALSE),
                                                 RenderState(D3DRS_ALPHATESTENABLE, FALSE)}));
}

}  // namespace
