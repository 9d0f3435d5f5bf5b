/*
 * Builds pattern pictures, loads them into device textures and reads pixels back, so that tests
 * can compare what a real Direct3D 9 device drew. InitializeDevice comes first: it starts the
 * device and then takes D3DDevice from a probe texture, which ReadBackBuffer's callers need.
 * ReadBackBuffer does not throw; it adds a test failure and returns an empty grid, so a caller
 * checks the size before indexing.
 */
#include "tests/gfx/real_device_fixture.h"

#include <cstdlib>
#include <cstring>

using Microsoft::WRL::ComPtr;

TPixelGrid PatternPicture(std::int32_t Width, std::int32_t Height, std::uint32_t Seed) {
  TPixelGrid P{Width, Height, {}};
  P.Pixels.reserve(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height));
  for (std::int32_t Y = 0; Y < Height; ++Y)
    for (std::int32_t X = 0; X < Width; ++X) {
      // Unsigned coordinates keep the shifts and masks well defined. Pixel (1, 0) with Seed 5 has
      // red 42, green 22, blue 108 and alpha 1, so it is stored as 0x012A166C.
      const auto UX = static_cast<std::uint32_t>(X), UY = static_cast<std::uint32_t>(Y);
      const std::uint32_t R = (UX * 37 + UY * 11 + Seed) & 0xFF;
      const std::uint32_t G = (UY * 53 + UX * 7 + Seed * 3) & 0xFF;
      const std::uint32_t B = (UX * 91 + UY * 29 + 17) & 0xFF;
      // Alpha is left for the device to force opaque.
      P.Pixels.push_back((UX & 0xFF) << 24 | R << 16 | G << 8 | B);
    }
  return P;
}

TPixelGrid ReadBackBuffer(IDirect3DDevice9& Device, D3DFORMAT* Format) {
  TPixelGrid Picture;
  ComPtr<IDirect3DSurface9> Surface;
  if (FAILED(Device.GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, Surface.GetAddressOf()))) {
    ADD_FAILURE() << "no back buffer";
    return Picture;
  }
  D3DSURFACE_DESC Desc{};
  Surface->GetDesc(&Desc);
  if (Format) *Format = Desc.Format;
  D3DLOCKED_RECT Locked{};
  if (FAILED(Surface->LockRect(&Locked, nullptr, D3DLOCK_READONLY))) {
    ADD_FAILURE() << "back buffer not lockable";
    return Picture;
  }
  Picture.Width = static_cast<std::int32_t>(Desc.Width);
  Picture.Height = static_cast<std::int32_t>(Desc.Height);
  Picture.Pixels.resize(static_cast<std::size_t>(Desc.Width) * Desc.Height);
  // Copied row by row because Pitch, the distance in bytes between rows, may be larger than Width
  // * 4. The 4 bytes per pixel hold for 32-bit formats only.
  for (UINT Y = 0; Y < Desc.Height; ++Y)
    std::memcpy(
        &Picture.Pixels[static_cast<std::size_t>(Y) * Desc.Width],
        static_cast<const std::byte*>(Locked.pBits) + static_cast<std::ptrdiff_t>(Y) * Locked.Pitch,
        Desc.Width * 4);
  Surface->UnlockRect();
  return Picture;
}

ComPtr<IDirect3DDevice9> Direct3DDeviceOf(TD3DDevice& Device) {
  ComPtr<IDirect3DDevice9> Behind;
  // GetDevice adds a reference that Behind owns, so the result stays valid after the probe is
  // disposed of. Without a probe the result is null.
  const PTextureInfo Probe = Device.NewTexture(4, 4);
  if (Probe) Probe->Texture->GetDevice(Behind.GetAddressOf());
  Device.DisposeTexture(Probe);
  return Behind;
}

PTextureInfo TextureOf(TD3DDevice& Device, const TPixelGrid& Picture) {
  const PTextureInfo Info = Device.NewTexture(Picture.Width, Picture.Height);
  if (Info)
    Device.WritePixels(Info, Picture.Pixels.data(), Picture.Width, Picture.Height, 32,
                       Picture.Width * 4);
  return Info;
}

::testing::AssertionResult SameColour(std::uint32_t Actual, std::uint32_t Expected, int Tolerance) {
  // Alpha is left out of the comparison, so texels can be compared with a back buffer that has no
  // alpha channel.
  for (int Shift : {16, 8, 0}) {
    const int A = static_cast<int>((Actual >> Shift) & 0xFF);
    const int E = static_cast<int>((Expected >> Shift) & 0xFF);
    if (std::abs(A - E) > Tolerance)
      return ::testing::AssertionFailure()
             << std::hex << "colour 0x" << (Actual & 0xFFFFFF) << " instead of 0x"
             << (Expected & 0xFFFFFF) << std::dec << " (tolerance " << Tolerance << ")";
  }
  return ::testing::AssertionSuccess();
}

testing::AssertionResult RealD3D9Test::InitializeDevice(bool FullScreen) {
  if (!Device->Initialize(640, 480, 32, FullScreen))
    return testing::AssertionFailure() << "Initialize failed on the runtime";
  D3DDevice = Direct3DDeviceOf(*Device);
  if (!D3DDevice) return testing::AssertionFailure() << "no Direct3D device behind the textures";
  return testing::AssertionSuccess();
}

void RealD3D9Test::TearDown() {
  for (const PTextureInfo Info : Textures) Device->DisposeTexture(Info);
  // This reference is dropped before Shutdown, or it would keep the Direct3D device alive beyond
  // it.
  D3DDevice = nullptr;
  Device->Shutdown();
  Device.reset();
}
