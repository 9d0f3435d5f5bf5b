// A real TD3DDevice on the runtime's Direct3D 9, on a plain test window,
// with the back buffer read back for checking pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <windows.h>
#include <gtest/gtest.h>
#include <wrl/client.h>

#include "gfx/d3d9_device.h"
#include "tests/support/test_window.h"

// 32-bit pixels, top row first: a pattern a test draws with, or a back
// buffer or texture level read back.
struct TPixelGrid {
  std::int32_t Width = 0, Height = 0;
  std::vector<std::uint32_t> Pixels;
  std::uint32_t At(std::int32_t X, std::int32_t Y) const {
    return Pixels[static_cast<std::size_t>(Y) * static_cast<std::size_t>(Width) +
                  static_cast<std::size_t>(X)];
  }
};

// Neighbouring pixels all differ, so a shift or a blur shows.
TPixelGrid PatternPicture(std::int32_t Width, std::int32_t Height, std::uint32_t Seed);

// Reads the back buffer (lockable by the device's set-up); the format too.
TPixelGrid ReadBackBuffer(IDirect3DDevice9& Device, D3DFORMAT* Format = nullptr);

// The Direct3D device behind a TD3DDevice, found through a texture of it.
Microsoft::WRL::ComPtr<IDirect3DDevice9> Direct3DDeviceOf(TD3DDevice& Device);

// A texture holding Picture, made and filled through the device.
PTextureInfo TextureOf(TD3DDevice& Device, const TPixelGrid& Picture);

// Red, green and blue each within Tolerance.
::testing::AssertionResult SameColour(std::uint32_t Actual, std::uint32_t Expected,
                                      int Tolerance = 0);

class RealD3D9Test : public testing::Test {
 protected:
  void TearDown() override;
  // A 640 x 480 device on Window; the Direct3D device is kept for reading
  // back. Callers assert on the result.
  testing::AssertionResult InitializeDevice(bool FullScreen);

  TTestWindow Window;
  std::unique_ptr<TD3DDevice> Device = std::make_unique<TD3DDevice>(Window.Handle());
  Microsoft::WRL::ComPtr<IDirect3DDevice9> D3DDevice;
  std::vector<PTextureInfo> Textures;  // disposed at the end
};
