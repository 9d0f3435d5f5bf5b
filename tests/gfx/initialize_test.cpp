// Display set-up against the recording fake: every call, in order.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/gfx/fake_device_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/import_replacement.h"
#include "tests/support/test_window.h"

namespace {

// Windows asks the caller of GetWindowInfo to give the record's size; Wine
// does not look at it.
decltype(&GetWindowInfo) GSystemsGetWindowInfo = nullptr;

BOOL WINAPI StrictGetWindowInfo(HWND Window, WINDOWINFO* Info) {
  if (Info && Info->cbSize == sizeof(WINDOWINFO)) return GSystemsGetWindowInfo(Window, Info);
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

// Runs Initialize against the fake Direct3D and checks what it leaves behind. Each row of the
// format table goes through three tests, which compare the recorded calls, the present parameters
// and the size of a real window. The single tests after them cover failure, a second Initialize,
// reference counts and the caches. All of them prepare the active fake world's results before
// Initialize reads them, and InitializeDevice empties the call log, so tests that start with it
// see only later calls.
struct TFormatCase {
  const char* Name;
  std::int32_t BitsPerPixel;
  bool FullScreen;
  std::map<D3DFORMAT, HRESULT> Accepted;  // CheckDeviceType results
  // In order, ending at the first accepted format. OnlyX8R8G8B8 asks for kA8, which its map lacks
  // and so is refused, then for kX8.
  std::vector<D3DFORMAT> Queried;
  D3DFORMAT BackBuffer;  // UNKNOWN: windowed device
};

using case_names::PrintTo;

// The full-screen candidates by their first channel, and a windowed device's back buffer.
constexpr D3DFORMAT kA8 = D3DFMT_A8R8G8B8, kX8 = D3DFMT_X8R8G8B8;
constexpr D3DFORMAT kA1 = D3DFMT_A1R5G5B5, kR5 = D3DFMT_R5G6B5;
// Direct3D 9 takes the current display format for a windowed back buffer given as UNKNOWN.
constexpr D3DFORMAT kWindowed = D3DFMT_UNKNOWN;

// clang-format off
const TFormatCase kFormatCases[] = {
  // Name                  Bits FullScreen Accepted (CheckDeviceType)       Queried     BackBuffer
  {"A8R8G8B8Accepted",      32, true,  {{kA8, D3D_OK}, {kX8, D3D_OK}},      {kA8},      kA8},
  {"OnlyX8R8G8B8",          32, true,  {{kX8, D3D_OK}},                     {kA8, kX8}, kX8},
  {"Neither32",             32, true,  {},                                  {kA8, kX8}, kWindowed},
  {"A1R5G5B5Accepted",      16, true,  {{kA1, D3D_OK}, {kR5, D3D_OK}},      {kA1},      kA1},
  {"OnlyR5G6B5",            16, true,  {{kR5, D3D_OK}},                     {kA1, kR5}, kR5},
  {"Neither16",             16, true,  {},                                  {kA1, kR5}, kWindowed},
  {"Depth24NoQuery",        24, true,  {{kA8, D3D_OK}},                     {},         kWindowed},
  {"Depth0NoQuery",          0, true,  {{kA8, D3D_OK}},                     {},         kWindowed},
  {"WindowedNoQuery",       32, false, {{kA8, D3D_OK}},                     {},         kWindowed},
  // Judged by sign: a success code other than zero accepts.
  {"PositiveResultAccepts", 32, true,  {{kA8, S_FALSE}},                    {kA8},      kA8},
  {"NegativeResultRefuses", 32, true,  {{kA8, D3DERR_NOTAVAILABLE}, {kX8, E_FAIL}},
                                                                            {kA8, kX8}, kWindowed},
};
// clang-format on

class InitializeFormatTest : public FakeD3D9Test,
                             public testing::WithParamInterface<TFormatCase> {};

TEST_P(InitializeFormatTest, MakesTheCallsInOrder) {
  const TFormatCase& C = GetParam();
  World.CheckDeviceTypeResults = C.Accepted;
  ASSERT_TRUE(Device->Initialize(640, 480, C.BitsPerPixel, C.FullScreen));

  // Neither32 gives Direct3DCreate9, two CheckDeviceType calls and CreateDevice, then the calls
  // after it. Depth24NoQuery goes from the first straight to CreateDevice.
  std::vector<TFakeCall> Expected{Direct3DCreate9Call()};
  for (const D3DFORMAT Format : C.Queried) Expected.push_back(CheckDeviceTypeCall(Format));
  Expected.push_back(CreateDeviceCall());
  EXPECT_EQ(World.Calls, Join(Expected, CallsAfterCreateDevice()));
}

// A D3DPRESENT_PARAMETERS as plain numbers, field by field in its order.
using TRecord = std::array<std::uint64_t, 14>;

TRecord Numbers(const D3DPRESENT_PARAMETERS& P) {
  return {P.BackBufferWidth,
          P.BackBufferHeight,
          static_cast<std::uint64_t>(P.BackBufferFormat),
          P.BackBufferCount,
          static_cast<std::uint64_t>(P.MultiSampleType),
          P.MultiSampleQuality,
          static_cast<std::uint64_t>(P.SwapEffect),
          reinterpret_cast<std::uintptr_t>(P.hDeviceWindow),
          static_cast<std::uint32_t>(P.Windowed),
          static_cast<std::uint32_t>(P.EnableAutoDepthStencil),
          static_cast<std::uint64_t>(P.AutoDepthStencilFormat),
          P.Flags,
          P.FullScreen_RefreshRateInHz,
          P.PresentationInterval};
}

// The record each case gives CreateDevice, worked out by hand. A 640 x 480
// back buffer in the format picked (21 A8R8G8B8, 22 X8R8G8B8, 23 R5G6B5,
// 25 A1R5G5B5; 0, unknown, in a window: the desktop's), one of it, thrown
// away after each present since every frame is drawn whole (swap effect 1,
// discard); no multisampling and no depth buffer, the sprites being flat and
// drawn in order; no device window of its own (0: the window CreateDevice
// is given); Windowed true with all bits set; flags 1, a lockable back
// buffer, so that a frame can be read back; the display's default refresh
// rate (0) and presentation interval (0: at most one present a retrace).
// clang-format off
const std::map<std::string, TRecord> kRequests{
  //                         Width Height Format Count Multi Quality Swap Window Windowed    Depth Format Flags Hz Interval
  {"A8R8G8B8Accepted",      {640,  480,   21,    1,    0,    0,      1,   0,     0,          0,    0,     1,    0, 0}},
  {"OnlyX8R8G8B8",          {640,  480,   22,    1,    0,    0,      1,   0,     0,          0,    0,     1,    0, 0}},
  {"Neither32",             {640,  480,   0,     1,    0,    0,      1,   0,     0xFFFFFFFF, 0,    0,     1,    0, 0}},
  {"A1R5G5B5Accepted",      {640,  480,   25,    1,    0,    0,      1,   0,     0,          0,    0,     1,    0, 0}},
  {"OnlyR5G6B5",            {640,  480,   23,    1,    0,    0,      1,   0,     0,          0,    0,     1,    0, 0}},
  {"Neither16",             {640,  480,   0,     1,    0,    0,      1,   0,     0xFFFFFFFF, 0,    0,     1,    0, 0}},
  {"Depth24NoQuery",        {640,  480,   0,     1,    0,    0,      1,   0,     0xFFFFFFFF, 0,    0,     1,    0, 0}},
  {"Depth0NoQuery",         {640,  480,   0,     1,    0,    0,      1,   0,     0xFFFFFFFF, 0,    0,     1,    0, 0}},
  {"WindowedNoQuery",       {640,  480,   0,     1,    0,    0,      1,   0,     0xFFFFFFFF, 0,    0,     1,    0, 0}},
  {"PositiveResultAccepts", {640,  480,   21,    1,    0,    0,      1,   0,     0,          0,    0,     1,    0, 0}},
  {"NegativeResultRefuses", {640,  480,   0,     1,    0,    0,      1,   0,     0xFFFFFFFF, 0,    0,     1,    0, 0}},
};
// clang-format on

TEST_P(InitializeFormatTest, FillsThePresentParameters) {
  const TFormatCase& C = GetParam();
  World.CheckDeviceTypeResults = C.Accepted;
  ASSERT_TRUE(Device->Initialize(640, 480, C.BitsPerPixel, C.FullScreen));

  ASSERT_TRUE(kRequests.count(C.Name)) << "no record worked out for " << C.Name;
  EXPECT_EQ(Numbers(World.PresentParameters), kRequests.at(C.Name));
}

// On a real window: a full-screen request, also one that falls back to a
// windowed device, leaves the window's size alone; only a windowed request
// sizes its client area, reading the window as Windows gives it.
TEST_P(InitializeFormatTest, SizesTheWindowOnlyWhenAskedForWindowed) {
  const TFormatCase& C = GetParam();
  World.CheckDeviceTypeResults = C.Accepted;
  const TImportReplacement Strict("user32.dll", "GetWindowInfo", &StrictGetWindowInfo);
  ASSERT_TRUE(Strict.InPlace());
  GSystemsGetWindowInfo = Strict.Original<decltype(StrictGetWindowInfo)>();
  const TTestWindow Window;
  const RECT WindowBefore = Window.WindowRect();
  const RECT ClientBefore = Window.ClientRect();
  TD3DDevice OnWindow(Window.Handle());
  ASSERT_TRUE(OnWindow.Initialize(640, 480, C.BitsPerPixel, C.FullScreen));

  const RECT WindowAfter = Window.WindowRect();
  const RECT ClientAfter = Window.ClientRect();
  EXPECT_EQ(WindowAfter.left, WindowBefore.left);
  EXPECT_EQ(WindowAfter.top, WindowBefore.top);
  if (C.FullScreen) {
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

// Set up for a window its owner has shaped: Initialize's calls and record,
// and the window left as it was in either mode.
TEST_P(InitializeFormatTest, SetUpLeavesTheWindowAlone) {
  const TFormatCase& C = GetParam();
  World.CheckDeviceTypeResults = C.Accepted;
  const TTestWindow Window;
  const RECT Before = Window.WindowRect();
  TD3DDevice OnWindow(Window.Handle());
  ASSERT_TRUE(OnWindow.SetUp(640, 480, C.BitsPerPixel,
                             C.FullScreen ? TDisplayMode::FullScreen : TDisplayMode::Window));

  const RECT After = Window.WindowRect();
  EXPECT_TRUE(EqualRect(&After, &Before));
  std::vector<TFakeCall> Expected{Direct3DCreate9Call()};
  for (const D3DFORMAT Format : C.Queried) Expected.push_back(CheckDeviceTypeCall(Format));
  Expected.push_back(CreateDeviceCall(Window.Handle()));
  EXPECT_EQ(World.Calls, Join(Expected, CallsAfterCreateDevice(Window.Handle())));
  EXPECT_EQ(Numbers(World.PresentParameters), kRequests.at(C.Name));
  OnWindow.Shutdown();
}

INSTANTIATE_TEST_SUITE_P(Formats, InitializeFormatTest, testing::ValuesIn(kFormatCases),
                         TCaseName());

TEST_F(FakeD3D9Test, BackBufferTakesTheGivenSize) {
  // A size other than the 640 x 480 used elsewhere, so a fixed size in Initialize would show.
  ASSERT_TRUE(Device->Initialize(320, 200, 32, false));
  EXPECT_EQ(World.PresentParameters.BackBufferWidth, 320u);
  EXPECT_EQ(World.PresentParameters.BackBufferHeight, 200u);
}

TEST_F(FakeD3D9Test, NoDirect3DObjectFailsBeforeAnythingElse) {
  World.CreateGivesNull = true;
  EXPECT_FALSE(Device->Initialize(640, 480, 32, true));
  EXPECT_EQ(World.Calls, std::vector<TFakeCall>{Direct3DCreate9Call()});
  // And the device is left without Direct3D: frame operations do nothing.
  EXPECT_FALSE(Device->ClearScreen(0));
  // Still the one call from Initialize: ClearScreen returned false without reaching Direct3D.
  EXPECT_EQ(World.Calls.size(), 1u);
}

TEST_F(FakeD3D9Test, CreateDeviceJudgedBySign) {
  struct TCase {
    HRESULT Result;
    bool Succeeds;
  };
  // An HRESULT fails when its top bit is set, so 0x7FFFFFFF, the largest positive value, still
  // counts as success.
  for (const TCase C : {TCase{D3D_OK, true}, TCase{S_FALSE, true}, TCase{0x7FFFFFFF, true},
                        TCase{D3DERR_NOTAVAILABLE, false}, TCase{D3DERR_INVALIDCALL, false},
                        TCase{E_OUTOFMEMORY, false}}) {
    SCOPED_TRACE(testing::Message() << "CreateDevice result 0x" << std::hex << C.Result);
    // Each case gets a fresh world, so neither calls nor results carry over. Device3D is declared
    // last and so is destroyed before the world it records in.
    TFakeD3D9World CaseWorld;
    const TActiveFakeWorld CaseWorldActive(CaseWorld);
    CaseWorld.Results["CreateDevice"] = C.Result;
    TD3DDevice Device3D(FakeWindow());
    // A depth of 24 has no candidate formats, which keeps CheckDeviceType out of the expected
    // calls even for full screen.
    EXPECT_EQ(Device3D.Initialize(640, 480, 24, true), C.Succeeds);
    const std::vector<TFakeCall> UpToCreate{Direct3DCreate9Call(), CreateDeviceCall()};
    EXPECT_EQ(CaseWorld.Calls,
              C.Succeeds ? Join(UpToCreate, CallsAfterCreateDevice()) : UpToCreate);
    EXPECT_EQ(CaseWorld.Device != nullptr, C.Succeeds);
    // Holds for the failed cases too: Direct3D outlives a refused CreateDevice as long as Device3D
    // does.
    EXPECT_NE(CaseWorld.D3D, nullptr);
  }
}

TEST_F(FakeD3D9Test, FailedCreateDeviceKeepsDirect3DUntilShutdown) {
  World.Results["CreateDevice"] = D3DERR_NOTAVAILABLE;
  EXPECT_FALSE(Device->Initialize(640, 480, 32, false));
  ASSERT_NE(World.D3D, nullptr);
  EXPECT_EQ(World.D3D->RefCount(), 1u);
  Device->Shutdown();
  // Only Direct3D is listed, since no device was ever made.
  EXPECT_EQ(World.Destroyed, std::vector<std::string>{"Direct3D"});
}

TEST_F(FakeD3D9Test, FailedReinitializeDropsTheEarlierDevice) {
  ASSERT_TRUE(InitializeDevice());
  World.Results["CreateDevice"] = D3DERR_NOTAVAILABLE;
  EXPECT_FALSE(Device->Initialize(640, 480, 32, true));
  // The earlier device is gone although no new one replaced it, so BeginDraw has nothing to draw
  // on and returns false.
  EXPECT_FALSE(World.Alive("Device"));
  EXPECT_FALSE(Device->BeginDraw());
}

// Initialized again, the device lets go of the one it had before it asks for
// another: two devices never hold the display at once.
TEST_F(FakeD3D9Test, ReinitializeDropsTheEarlierDeviceFirst) {
  ASSERT_TRUE(InitializeDevice());
  ASSERT_TRUE(Device->Initialize(640, 480, 32, true));
  // The log was emptied after the first Initialize, so the first CreateDevice found belongs to the
  // second.
  const auto Created = std::find(World.Calls.begin(), World.Calls.end(), CreateDeviceCall());
  ASSERT_NE(Created, World.Calls.end());
  ASSERT_TRUE(World.DestroyedAfter.count("Device"));
  // Both sides are positions in the same log. With CreateDevice at index 2, a device destroyed
  // after 0, 1 or 2 calls went first; 3 would mean both existed at once.
  EXPECT_LE(World.DestroyedAfter.at("Device"),
            static_cast<std::size_t>(Created - World.Calls.begin()));
}

// A window made minimised shows nothing: its device is set up all the same,
// with no black frame drawn into it.
TEST_F(FakeD3D9Test, MinimisedWindowGetsNoBlackFrame) {
  const TTestWindow Window;
  ShowWindow(Window.Handle(), SW_MINIMIZE);
  World.CheckDeviceTypeResults[kA8] = D3D_OK;
  TD3DDevice OnWindow(Window.Handle());
  ASSERT_TRUE(OnWindow.Initialize(640, 480, 32, true));
  EXPECT_EQ(World.Calls,
            Join({Direct3DCreate9Call(), CheckDeviceTypeCall(kA8),
                  CreateDeviceCall(Window.Handle()), GetDeviceCapsCall(), GetDisplayModeCall()},
                 StatesOfInitialize()));
  OnWindow.Shutdown();
}

TEST_F(FakeD3D9Test, HoldsExactlyTheReferencesItWasGiven) {
  ASSERT_TRUE(InitializeDevice());
  ASSERT_NE(World.D3D, nullptr);
  ASSERT_NE(World.Device, nullptr);
  // A reference taken during set-up and not given back would show as 2.
  EXPECT_EQ(World.D3D->RefCount(), 1u);
  EXPECT_EQ(World.Device->RefCount(), 1u);
}

TEST_F(FakeD3D9Test, ShutdownReleasesTheDeviceThenDirect3D) {
  ASSERT_TRUE(InitializeDevice());
  Device->Shutdown();
  EXPECT_EQ(World.Destroyed, (std::vector<std::string>{"Device", "Direct3D"}));
  // Releases show up in Destroyed, not in Calls, so Shutdown adds nothing to the log emptied by
  // InitializeDevice.
  EXPECT_TRUE(World.Calls.empty());
}

// Another Direct3D device has its own states and nothing bound: the caches
// start empty, the earlier texture is given up and bound afresh.
TEST_F(FakeD3D9Test, InitializeStartsWithEmptyCaches) {
  ASSERT_TRUE(InitializeDevice());
  const PTextureInfo Info = Device->NewTexture(16, 16);
  ASSERT_NE(Info, nullptr);
  Device->SetBlendMode(bmAlphaBlend);
  Device->DrawSprite(0, 0, Info, 0, 0, 0, 0, 255, 255, 100);
  // One reference from creating the texture, one more while it is bound.
  ASSERT_EQ(World.Textures.at(1)->RefCount(), 2u);

  ASSERT_TRUE(Device->Initialize(640, 480, 32, true));
  // The binding's reference is gone and the texture itself lives on, so Info can be drawn again
  // below.
  EXPECT_EQ(World.Textures.at(1)->RefCount(), 1u);
  World.Calls.clear();
  Device->SetBlendMode(bmAlphaBlend);
  Device->DrawSprite(0, 0, Info, 0, 0, 0, 0, 255, 255, 100);
  // Same blend mode and texture as before the second Initialize: a cache that survived it would
  // leave out the blend states or SetTexture.
  EXPECT_EQ(World.Calls, Join(BlendStateCalls(TRUE, FALSE),
                              {SetTextureCall(1), SetFvfCall(), DrawSpriteFanCall()}));
  Device->DisposeTexture(Info);
}

// The opaque mode of a new device is no promise about a new Direct3D device.
TEST_F(FakeD3D9Test, FirstBlendModeAfterInitializeSetsItsStates) {
  ASSERT_TRUE(InitializeDevice());
  Device->SetBlendMode(bmOpaque);
  // The states must be sent even though opaque is already the device's mode; skipping them as
  // unchanged would leave the log empty.
  EXPECT_EQ(World.Calls, BlendStateCalls(FALSE, FALSE));
}

}  // namespace
