#include "tests/gfx/real_device_fixture.h"

#include <cstdlib>
#include <cstring>

TPicture PatternPicture(std::int32_t Width, std::int32_t Height, std::uint32_t Seed) {
  TPicture p{Width, Height, {}};
  p.Pixels.reserve(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height));
  for (std::int32_t y = 0; y < Height; ++y)
    for (std::int32_t x = 0; x < Width; ++x) {
      const auto ux = static_cast<std::uint32_t>(x), uy = static_cast<std::uint32_t>(y);
      const std::uint32_t r = (ux * 37 + uy * 11 + Seed) & 0xFF;
      const std::uint32_t g = (uy * 53 + ux * 7 + Seed * 3) & 0xFF;
      const std::uint32_t b = (ux * 91 + uy * 29 + 17) & 0xFF;
      // Alpha is left for the device to force opaque.
      p.Pixels.push_back((ux & 0xFF) << 24 | r << 16 | g << 8 | b);
    }
  return p;
}

TPicture ReadBackBuffer(IDirect3DDevice9& Device, D3DFORMAT* Format) {
  TPicture picture;
  ComPtr<IDirect3DSurface9> surface;
  if (FAILED(Device.GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, surface.GetAddressOf()))) {
    ADD_FAILURE() << "no back buffer";
    return picture;
  }
  D3DSURFACE_DESC desc{};
  surface->GetDesc(&desc);
  if (Format) *Format = desc.Format;
  D3DLOCKED_RECT locked{};
  if (FAILED(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
    ADD_FAILURE() << "back buffer not lockable";
    return picture;
  }
  picture.Width = static_cast<std::int32_t>(desc.Width);
  picture.Height = static_cast<std::int32_t>(desc.Height);
  picture.Pixels.resize(static_cast<std::size_t>(desc.Width) * desc.Height);
  for (UINT y = 0; y < desc.Height; ++y)
    std::memcpy(
        &picture.Pixels[static_cast<std::size_t>(y) * desc.Width],
        static_cast<const std::byte*>(locked.pBits) + static_cast<std::ptrdiff_t>(y) * locked.Pitch,
        desc.Width * 4);
  surface->UnlockRect();
  return picture;
}

ComPtr<IDirect3DDevice9> Direct3DDeviceOf(TD3DDevice& Device) {
  ComPtr<IDirect3DDevice9> device;
  const PTextureInfo probe = Device.NewTexture(4, 4);
  if (probe) probe->Texture->GetDevice(device.GetAddressOf());
  Device.DisposeTexture(probe);
  return device;
}

PTextureInfo TextureOf(TD3DDevice& Device, const TPicture& Picture) {
  const PTextureInfo info = Device.NewTexture(Picture.Width, Picture.Height);
  if (info)
    Device.WritePixels(info, Picture.Pixels.data(), Picture.Width, Picture.Height, 32,
                       Picture.Width * 4);
  return info;
}

::testing::AssertionResult SameColour(std::uint32_t Actual, std::uint32_t Expected, int Tolerance) {
  for (int shift : {16, 8, 0}) {
    const int a = static_cast<int>((Actual >> shift) & 0xFF);
    const int e = static_cast<int>((Expected >> shift) & 0xFF);
    if (std::abs(a - e) > Tolerance)
      return ::testing::AssertionFailure()
             << std::hex << "colour 0x" << (Actual & 0xFFFFFF) << " instead of 0x"
             << (Expected & 0xFFFFFF) << std::dec << " (tolerance " << Tolerance << ")";
  }
  return ::testing::AssertionSuccess();
}

void RealD3D9Test::InitializeDevice(bool FullScreen) {
  ASSERT_TRUE(Device->Initialize(640, 480, 32, FullScreen));
  D3DDevice = Direct3DDeviceOf(*Device);
  ASSERT_NE(D3DDevice, nullptr);
}

void RealD3D9Test::TearDown() {
  for (const PTextureInfo info : Textures) Device->DisposeTexture(info);
  D3DDevice = nullptr;
  Device->Shutdown();
  Device.reset();
}
