// Display set-up on the runtime's Direct3D 9 under the 640 x 480 test display.
#include <iostream>
#include <ostream>
#include <string>

#include "tests/gfx/real_device_fixture.h"

namespace {

HRESULT FullScreenCheck(D3DFORMAT Format) {
  ComPtr<IDirect3D9> d3d;
  *d3d.GetAddressOf() = Direct3DCreate9(D3D_SDK_VERSION);
  if (!d3d) return E_FAIL;
  return d3d->CheckDeviceType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, Format, Format, FALSE);
}

TEST(RuntimeFormats, DisplayFormatsForFullScreen) {
  const HRESULT argb = FullScreenCheck(D3DFMT_A8R8G8B8);
  const HRESULT xrgb = FullScreenCheck(D3DFMT_X8R8G8B8);
  std::cout << std::hex << "CheckDeviceType full screen: A8R8G8B8 0x" << argb << ", X8R8G8B8 0x"
            << xrgb << std::dec << "\n";
  // An alpha channel is no display format: the device falls back to X8R8G8B8.
  EXPECT_LT(argb, 0);
  EXPECT_GE(xrgb, 0);
}

TEST_F(RealD3D9Test, FullScreenDeviceHasAnX8R8G8B8BackBuffer) {
  const RECT before = Window.WindowRect();
  InitializeDevice(true);
  D3DFORMAT format = D3DFMT_UNKNOWN;
  const TPicture screen = ReadBackBuffer(*D3DDevice.Get(), &format);
  EXPECT_EQ(format, D3DFMT_X8R8G8B8);
  EXPECT_EQ(screen.Width, 640);
  EXPECT_EQ(screen.Height, 480);
  // Not sized for a client area: the runtime lays the window over the
  // screen itself, frame and all.
  const RECT after = Window.WindowRect();
  EXPECT_NE(before.right - before.left, 640);
  EXPECT_EQ(after.right - after.left, 640);
  EXPECT_EQ(after.bottom - after.top, 480);
  D3DPRESENT_PARAMETERS pp{};
  ComPtr<IDirect3DSwapChain9> chain;
  ASSERT_EQ(D3DDevice->GetSwapChain(0, chain.GetAddressOf()), D3D_OK);
  chain->GetPresentParameters(&pp);
  EXPECT_FALSE(pp.Windowed);
}

struct WindowedCase {
  const char* Name;
  bool WithMenu;
  std::int32_t Width, Height;
};

void PrintTo(const WindowedCase& Case, std::ostream* Out) { *Out << Case.Name; }

class WindowedSetupTest : public testing::TestWithParam<WindowedCase> {};

TEST_P(WindowedSetupTest, ClientAreaBecomesTheBackBufferSize) {
  const WindowedCase& c = GetParam();
  TTestWindow window(c.WithMenu);
  ASSERT_EQ(GetMenu(window.Handle()) != nullptr, c.WithMenu);
  const RECT before = window.WindowRect();
  TD3DDevice device(window.Handle());
  ASSERT_TRUE(device.Initialize(c.Width, c.Height, 32, false));
  const RECT client = window.ClientRect();
  EXPECT_EQ(client.right - client.left, c.Width);
  EXPECT_EQ(client.bottom - client.top, c.Height);
  const RECT after = window.WindowRect();
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);

  ComPtr<IDirect3DDevice9> d3dDevice = Direct3DDeviceOf(device);
  ASSERT_NE(d3dDevice, nullptr);
  const TPicture screen = ReadBackBuffer(*d3dDevice.Get());
  EXPECT_EQ(screen.Width, c.Width);
  EXPECT_EQ(screen.Height, c.Height);
  d3dDevice = nullptr;
  device.Shutdown();
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowedSetupTest,
                         testing::Values(WindowedCase{"NoMenu640x480", false, 640, 480},
                                         WindowedCase{"Menu640x480", true, 640, 480},
                                         WindowedCase{"NoMenu320x240", false, 320, 240},
                                         WindowedCase{"Menu320x240", true, 320, 240}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
