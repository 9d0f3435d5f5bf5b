// Without faults, every call reaches the runtime with its arguments and
// comes back with the runtime's answer.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "tests/e2e/fault_d3d9/tests/forwarding_fixture.h"

namespace {

// The raw memory of a structure as a string, zero bytes included, so that two of them can be
// compared whole. The structures are zeroed before they are filled, or bytes that a call left
// alone could differ by chance.
std::string Bytes(const void* Data, std::size_t Size) {
  return std::string(static_cast<const char*>(Data), Size);
}

// A question put to any IDirect3D9, with the answer turned into text. One loop can then compare
// methods whose results have nothing in common.
struct TQuery {
  const char* Name;
  std::function<std::string(IDirect3D9&)> Ask;
};

constexpr UINT kAdapter = D3DADAPTER_DEFAULT;
constexpr D3DDEVTYPE kHal = D3DDEVTYPE_HAL;
constexpr D3DFORMAT kXrgb = D3DFMT_X8R8G8B8;

// Each asks one IDirect3D9 method something whose answer depends on its
// arguments.
const TQuery kQueries[] = {
    {"GetAdapterCount", [](IDirect3D9& D) { return std::to_string(D.GetAdapterCount()); }},
    {"GetAdapterIdentifier",
     [](IDirect3D9& D) {
       // Zeroed, so that a failed call gives an empty description and zero numbers on both sides,
       // and the texts differ only if the results do.
       D3DADAPTER_IDENTIFIER9 Id{};
       const HRESULT Result = D.GetAdapterIdentifier(kAdapter, 0, &Id);
       return Hex(Result) + Id.Description + " " + std::to_string(Id.VendorId) + ":" +
              std::to_string(Id.DeviceId);
     }},
    {"GetAdapterModeCount",
     [](IDirect3D9& D) {
       // Asks for two formats, so that an answer which ignores the format can show up.
       return std::to_string(D.GetAdapterModeCount(kAdapter, kXrgb)) + " " +
              std::to_string(D.GetAdapterModeCount(kAdapter, D3DFMT_R5G6B5));
     }},
    {"EnumAdapterModes",
     [](IDirect3D9& D) {
       D3DDISPLAYMODE Mode{};
       const HRESULT Result = D.EnumAdapterModes(kAdapter, kXrgb, 0, &Mode);
       return Hex(Result) + Bytes(&Mode, sizeof Mode);
     }},
    {"GetAdapterDisplayMode",
     [](IDirect3D9& D) {
       D3DDISPLAYMODE Mode{};
       const HRESULT Result = D.GetAdapterDisplayMode(kAdapter, &Mode);
       return Hex(Result) + Bytes(&Mode, sizeof Mode);
     }},
    {"CheckDeviceType",
     [](IDirect3D9& D) {
       // Varies the formats and the windowed flag, the last call pairing an X8R8G8B8 display with
       // an A8R8G8B8 back buffer in a window.
       return Hex(D.CheckDeviceType(kAdapter, kHal, kXrgb, kXrgb, FALSE)) +
              Hex(D.CheckDeviceType(kAdapter, kHal, D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8, FALSE)) +
              Hex(D.CheckDeviceType(kAdapter, kHal, kXrgb, D3DFMT_A8R8G8B8, TRUE));
     }},
    {"CheckDeviceFormat",
     [](IDirect3D9& D) {
       // Usage, resource type and format each change over the three calls, so one that is dropped
       // or swapped on the way has a chance to show.
       return Hex(D.CheckDeviceFormat(kAdapter, kHal, kXrgb, 0, D3DRTYPE_TEXTURE,
                                      D3DFMT_A8R8G8B8)) +
              Hex(D.CheckDeviceFormat(kAdapter, kHal, kXrgb, D3DUSAGE_RENDERTARGET,
                                      D3DRTYPE_TEXTURE, D3DFMT_A16B16G16R16F)) +
              Hex(D.CheckDeviceFormat(kAdapter, kHal, kXrgb, 0, D3DRTYPE_VOLUMETEXTURE, D3DFMT_P8));
     }},
    {"CheckDeviceMultiSampleType",
     [](IDirect3D9& D) {
       // Starts at 0 so that the text is defined even if the call fails without writing it.
       DWORD Qualities = 0;
       const HRESULT Result = D.CheckDeviceMultiSampleType(kAdapter, kHal, kXrgb, TRUE,
                                                           D3DMULTISAMPLE_4_SAMPLES, &Qualities);
       return Hex(Result) + std::to_string(Qualities);
     }},
    {"CheckDepthStencilMatch",
     [](IDirect3D9& D) {
       return Hex(D.CheckDepthStencilMatch(kAdapter, kHal, kXrgb, kXrgb, D3DFMT_D24S8)) +
              Hex(D.CheckDepthStencilMatch(kAdapter, kHal, kXrgb, kXrgb, D3DFMT_D32));
     }},
    {"CheckDeviceFormatConversion",
     [](IDirect3D9& D) {
       return Hex(D.CheckDeviceFormatConversion(kAdapter, kHal, D3DFMT_YUY2, kXrgb)) +
              Hex(D.CheckDeviceFormatConversion(kAdapter, kHal, kXrgb, D3DFMT_R5G6B5));
     }},
    {"GetDeviceCaps",
     [](IDirect3D9& D) {
       // Comparing the bytes covers every field of the structure without naming them.
       D3DCAPS9 Caps{};
       const HRESULT Result = D.GetDeviceCaps(kAdapter, kHal, &Caps);
       return Hex(Result) + Bytes(&Caps, sizeof Caps);
     }},
    {"GetAdapterMonitor",
     [](IDirect3D9& D) {
       // Both objects are asked in the same process, so the monitor handle itself can be compared.
       return std::to_string(reinterpret_cast<std::uintptr_t>(D.GetAdapterMonitor(kAdapter)));
     }},
    {"RegisterSoftwareDevice",
     [](IDirect3D9& D) { return Hex(D.RegisterSoftwareDevice(nullptr)); }},
};

// Puts each query to the object from the forwarding DLL and to the one from RuntimesOwnDirect3D
// and expects equal texts. No answer is written down here, as they depend on the machine and the
// runtime.
TEST_P(ForwardingTest, Direct3DAnswersAsTheRuntimesOwn) {
  const ComPtr<IDirect3D9> Own = RuntimesOwnDirect3D(GetParam());
  ASSERT_NE(Own, nullptr);
  // The query's name goes with a failure, since answers made of raw bytes are hard to tell apart.
  for (const TQuery& Query : kQueries)
    EXPECT_EQ(Query.Ask(*Direct3D.Get()), Query.Ask(*Own.Get())) << Query.Name;
}

// The back buffer's pixel at (X, Y), without alpha.
std::uint32_t BackBufferPixel(IDirect3DDevice9& Device, int X, int Y) {
  // Locking a back buffer works only on a device created with a lockable one; otherwise LockRect
  // fails and the branch below is taken.
  ComPtr<IDirect3DSurface9> Surface;
  D3DLOCKED_RECT Locked{};
  if (FAILED(Device.GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, Surface.GetAddressOf())) ||
      FAILED(Surface->LockRect(&Locked, nullptr, D3DLOCK_READONLY))) {
    // The 0 returned here would also pass for a black pixel, so the failure is recorded on its
    // own.
    ADD_FAILURE() << "back buffer not readable";
    return 0;
  }
  std::uint32_t Pixel = 0;
  // Rows lie Pitch bytes apart, which can be more than the width times 4. Pixel (639, 479) starts
  // at 479 * Pitch + 2556.
  std::memcpy(&Pixel, static_cast<const char*>(Locked.pBits) + Y * Locked.Pitch + X * 4, 4);
  Surface->UnlockRect();
  // The top byte is dropped because an X8 format leaves it undefined: 0xFF336699 and 0x00336699
  // both give 0x336699.
  return Pixel & 0xFFFFFF;
}

TEST_P(ForwardingTest, ClearReachesTheBackBuffer) {
  // No rectangles means the whole target, so the first and the last pixel of the 640 x 480 buffer
  // must both have the colour.
  EXPECT_EQ(Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF336699, 1.0f, 0), D3D_OK);
  EXPECT_EQ(BackBufferPixel(*Device.Get(), 0, 0), 0x336699u);
  EXPECT_EQ(BackBufferPixel(*Device.Get(), 639, 479), 0x336699u);
  // Presented only after the pixels are read, as the back buffer need not keep its contents past
  // this call.
  EXPECT_EQ(Device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

// A texture of one colour made, filled, bound and drawn over the whole back buffer.
TEST_P(ForwardingTest, TextureMadeBoundAndDrawn) {
  ComPtr<IDirect3DTexture9> Texture;
  ASSERT_EQ(Device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                  Texture.GetAddressOf(), nullptr),
            D3D_OK);
  D3DLOCKED_RECT Locked{};
  ASSERT_EQ(Texture->LockRect(0, &Locked, nullptr, 0), D3D_OK);
  for (int Y = 0; Y < 4; ++Y)
    for (int X = 0; X < 4; ++X) {
      const std::uint32_t Texel = 0xFF40A0C0;
      // Goes by the pitch the lock reported, since a row of 4 texels may take up more than 16
      // bytes.
      std::memcpy(static_cast<char*>(Locked.pBits) + Y * Locked.Pitch + X * 4, &Texel, 4);
    }
  // The texture must be unlocked before it is drawn with.
  ASSERT_EQ(Texture->UnlockRect(0), D3D_OK);

  ASSERT_EQ(Device->SetTexture(0, Texture.Get()), D3D_OK);
  ComPtr<IDirect3DBaseTexture9> Bound;
  ASSERT_EQ(Device->GetTexture(0, Bound.GetAddressOf()), D3D_OK);
  // The caller must get back the very pointer it set. The cast brings both sides to the same
  // interface type for the comparison.
  EXPECT_EQ(Bound.Get(), static_cast<IDirect3DBaseTexture9*>(Texture.Get()));

  // The layout has to match the FVF set below: four floats for the transformed position, then two
  // for one set of texture coordinates, 24 bytes in all.
  struct TVertex {
    float X, Y, Z, Rhw, U, V;
  };
  // Direct3D 9 puts pixel centres at whole coordinates, so the edges lie half a pixel out: from
  // -0.5 to 639.5 is exactly 640 pixels. The corners go top left, top right, bottom left, bottom
  // right, the order a strip of two triangles needs.
  const TVertex Quad[] = {{-0.5f, -0.5f, 0, 1, 0, 0},
                          {639.5f, -0.5f, 0, 1, 1, 0},
                          {-0.5f, 479.5f, 0, 1, 0, 1},
                          {639.5f, 479.5f, 0, 1, 1, 1}};
  // Black first, so that the colour found later can come only from the draw.
  EXPECT_EQ(Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
  EXPECT_EQ(Device->SetFVF(D3DFVF_XYZRHW | D3DFVF_TEX1), D3D_OK);
  EXPECT_EQ(Device->BeginScene(), D3D_OK);
  EXPECT_EQ(Device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, Quad, sizeof(TVertex)), D3D_OK);
  EXPECT_EQ(Device->EndScene(), D3D_OK);
  // All texels are alike, so the filter and the exact texture coordinates do not matter. The
  // vertices carry no diffuse colour and count as white, which leaves 0x40A0C0 unchanged.
  EXPECT_EQ(BackBufferPixel(*Device.Get(), 320, 240), 0x40A0C0u);
  EXPECT_EQ(Device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  // A bound texture is referenced by the device; this lets go of it before the pointers here are
  // released.
  EXPECT_EQ(Device->SetTexture(0, nullptr), D3D_OK);
}

TEST_P(ForwardingTest, StatesSetReadBack) {
  DWORD Value = 0;
  // Blending is off by default, so a Set that went nowhere would read back as FALSE.
  EXPECT_EQ(Device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE), D3D_OK);
  EXPECT_EQ(Device->GetRenderState(D3DRS_ALPHABLENDENABLE, &Value), D3D_OK);
  EXPECT_EQ(Value, DWORD{TRUE});
  EXPECT_EQ(Device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT), D3D_OK);
  EXPECT_EQ(Device->GetSamplerState(0, D3DSAMP_MAGFILTER, &Value), D3D_OK);
  EXPECT_EQ(Value, DWORD{D3DTEXF_POINT});
  EXPECT_EQ(Device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE), D3D_OK);
  EXPECT_EQ(Device->GetTextureStageState(0, D3DTSS_ALPHAOP, &Value), D3D_OK);
  EXPECT_EQ(Value, DWORD{D3DTOP_MODULATE});
  EXPECT_EQ(Device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE), D3D_OK);
  EXPECT_EQ(Device->GetFVF(&Value), D3D_OK);
  EXPECT_EQ(Value, DWORD{D3DFVF_XYZRHW | D3DFVF_DIFFUSE});

  // Fits inside the 640 x 480 target, and no two fields are equal, so fields that changed places
  // would be noticed.
  const D3DVIEWPORT9 Viewport{10, 20, 300, 200, 0.25f, 0.75f};
  D3DVIEWPORT9 ViewportBack{};
  EXPECT_EQ(Device->SetViewport(&Viewport), D3D_OK);
  EXPECT_EQ(Device->GetViewport(&ViewportBack), D3D_OK);
  // The structure is six 4-byte values without padding, which makes a plain byte comparison valid.
  EXPECT_EQ(std::memcmp(&ViewportBack, &Viewport, sizeof Viewport), 0);

  D3DMATRIX Matrix{};
  // Fills the rows with 1 to 16: I = 6 goes to row 1, column 2 as 7. With all values different, a
  // transposed matrix would not pass.
  for (int I = 0; I < 16; ++I) Matrix.m[I / 4][I % 4] = static_cast<float>(I + 1);
  D3DMATRIX MatrixBack{};
  EXPECT_EQ(Device->SetTransform(D3DTS_WORLD, &Matrix), D3D_OK);
  EXPECT_EQ(Device->GetTransform(D3DTS_WORLD, &MatrixBack), D3D_OK);
  EXPECT_EQ(std::memcmp(&MatrixBack, &Matrix, sizeof Matrix), 0);

  const RECT Scissor{1, 2, 30, 40};
  RECT ScissorBack{};
  EXPECT_EQ(Device->SetScissorRect(&Scissor), D3D_OK);
  EXPECT_EQ(Device->GetScissorRect(&ScissorBack), D3D_OK);
  EXPECT_EQ(std::memcmp(&ScissorBack, &Scissor, sizeof Scissor), 0);
}

TEST_P(ForwardingTest, DeviceDescribesItsOwnCreation) {
  D3DDEVICE_CREATION_PARAMETERS Creation{};
  ASSERT_EQ(Device->GetCreationParameters(&Creation), D3D_OK);
  EXPECT_EQ(Creation.AdapterOrdinal, kAdapter);
  EXPECT_EQ(Creation.DeviceType, kHal);
  EXPECT_EQ(Creation.hFocusWindow, Window.Handle());
  // Looks at this one bit only, leaving open which other flags are reported.
  EXPECT_TRUE(Creation.BehaviorFlags & D3DCREATE_SOFTWARE_VERTEXPROCESSING);

  // Only the swap chain that came with the device is there, as the test adds none.
  EXPECT_EQ(Device->GetNumberOfSwapChains(), 1u);
  ComPtr<IDirect3DSwapChain9> Chain;
  ASSERT_EQ(Device->GetSwapChain(0, Chain.GetAddressOf()), D3D_OK);
  D3DPRESENT_PARAMETERS Parameters{};
  ASSERT_EQ(Chain->GetPresentParameters(&Parameters), D3D_OK);
  EXPECT_EQ(Parameters.BackBufferWidth, 640u);
  EXPECT_EQ(Parameters.BackBufferHeight, 480u);
  EXPECT_TRUE(Parameters.Windowed);

  D3DCAPS9 DeviceCaps{}, AdapterCaps{};
  ASSERT_EQ(Device->GetDeviceCaps(&DeviceCaps), D3D_OK);
  ASSERT_EQ(Direct3D->GetDeviceCaps(kAdapter, kHal, &AdapterCaps), D3D_OK);
  // The device and the Direct3D object must report the same capabilities for the same adapter and
  // device type.
  EXPECT_EQ(Bytes(&DeviceCaps, sizeof DeviceCaps), Bytes(&AdapterCaps, sizeof AdapterCaps));

  D3DDISPLAYMODE Mode{}, AdapterMode{};
  ASSERT_EQ(Device->GetDisplayMode(0, &Mode), D3D_OK);
  ASSERT_EQ(Direct3D->GetAdapterDisplayMode(kAdapter, &AdapterMode), D3D_OK);
  // Only the size is compared; refresh rate and format are left out.
  EXPECT_EQ(Mode.Width, AdapterMode.Width);
  EXPECT_EQ(Mode.Height, AdapterMode.Height);
  // The amount depends on the machine, so it need only be more than nothing.
  EXPECT_GT(Device->GetAvailableTextureMem(), 0u);
}

// Runs each TEST_P above once per runtime; without it none of them would run.
INSTANTIATE_OVER_RUNTIMES(ForwardingTest);

}  // namespace
