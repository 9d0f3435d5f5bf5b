// Display set-up on the runtime's Direct3D 9 under the 640 x 480 test display.
#include <iostream>
#include <ostream>
#include <string>

#include "platform/com/com_adopt.h"
#include "tests/gfx/real_device_fixture.h"
#include "tests/support/case_names.h"

using Microsoft::WRL::ComPtr;

namespace {

// These tests make real devices and check what the display ends up with: the format and size of
// the back buffer, and the size and place of the window. The format check asks the runtime
// directly whether a format can serve as both display and back buffer in full screen, without
// making a device. The full-screen test uses the fixture's window and device, while the windowed
// cases make their own, since the menu varies.
HRESULT FullScreenCheck(D3DFORMAT Format) {
  const ComPtr<IDirect3D9> D3D = Adopt(Direct3DCreate9(D3D_SDK_VERSION));
  // E_FAIL is negative and would pass for a refused format; the X8R8G8B8 check below is the one
  // that fails if Direct3D is missing.
  if (!D3D) return E_FAIL;
  return D3D->CheckDeviceType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, Format, Format, FALSE);
}

TEST(RuntimeFormats, DisplayFormatsForFullScreen) {
  const HRESULT Argb = FullScreenCheck(D3DFMT_A8R8G8B8);
  const HRESULT Xrgb = FullScreenCheck(D3DFMT_X8R8G8B8);
  std::cout << std::hex << "CheckDeviceType full screen: A8R8G8B8 0x" << Argb << ", X8R8G8B8 0x"
            << Xrgb << std::dec << "\n";
  // An alpha channel is no display format: the device falls back to X8R8G8B8.
  EXPECT_LT(Argb, 0);
  EXPECT_GE(Xrgb, 0);
}

TEST_F(RealD3D9Test, FullScreenDeviceHasAnX8R8G8B8BackBuffer) {
  // Taken before Initialize, which resizes the window.
  const RECT Before = Window.WindowRect();
  ASSERT_TRUE(InitializeDevice(true));
  D3DFORMAT Format = D3DFMT_UNKNOWN;
  const TPixelGrid Screen = ReadBackBuffer(*D3DDevice.Get(), &Format);
  EXPECT_EQ(Format, D3DFMT_X8R8G8B8);
  EXPECT_EQ(Screen.Width, 640);
  EXPECT_EQ(Screen.Height, 480);
  // Not sized for a client area: the runtime lays the window over the
  // screen itself, frame and all.
  const RECT After = Window.WindowRect();
  // The window must not have been 640 wide already, or the next check would prove nothing.
  EXPECT_NE(Before.right - Before.left, 640);
  EXPECT_EQ(After.right - After.left, 640);
  EXPECT_EQ(After.bottom - After.top, 480);
  D3DPRESENT_PARAMETERS Parameters{};
  ComPtr<IDirect3DSwapChain9> Chain;
  // The swap chain tells how the device really presents, independently of what was asked for.
  ASSERT_EQ(D3DDevice->GetSwapChain(0, Chain.GetAddressOf()), D3D_OK);
  Chain->GetPresentParameters(&Parameters);
  EXPECT_FALSE(Parameters.Windowed);
}

struct TWindowedCase {
  const char* Name;
  bool WithMenu;
  std::int32_t Width, Height;
};

using case_names::PrintTo;

class WindowedSetupTest : public testing::TestWithParam<TWindowedCase> {};

TEST_P(WindowedSetupTest, ClientAreaBecomesTheBackBufferSize) {
  const TWindowedCase& C = GetParam();
  // Declared before the device, so the window is destroyed after it.
  TTestWindow Window(C.WithMenu);
  ASSERT_EQ(GetMenu(Window.Handle()) != nullptr, C.WithMenu);
  const RECT Before = Window.WindowRect();
  TD3DDevice Device3D(Window.Handle());
  ASSERT_TRUE(Device3D.Initialize(C.Width, C.Height, 32, false));
  // A menu takes its height from the client area, so the outer window has to grow by more to give
  // the same client size.
  const RECT Client = Window.ClientRect();
  EXPECT_EQ(Client.right - Client.left, C.Width);
  EXPECT_EQ(Client.bottom - Client.top, C.Height);
  const RECT After = Window.WindowRect();
  // Only the size may change; the top-left corner stays where it was.
  EXPECT_EQ(After.left, Before.left);
  EXPECT_EQ(After.top, Before.top);

  ComPtr<IDirect3DDevice9> D3DDevice = Direct3DDeviceOf(Device3D);
  ASSERT_NE(D3DDevice, nullptr);
  const TPixelGrid Screen = ReadBackBuffer(*D3DDevice.Get());
  EXPECT_EQ(Screen.Width, C.Width);
  EXPECT_EQ(Screen.Height, C.Height);
  // This pointer holds its own reference, which would otherwise keep the Direct3D device alive
  // past Shutdown.
  D3DDevice = nullptr;
  Device3D.Shutdown();
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowedSetupTest,
                         testing::Values(TWindowedCase{"NoMenu640x480", false, 640, 480},
                                         TWindowedCase{"Menu640x480", true, 640, 480},
                                         TWindowedCase{"NoMenu320x240", false, 320, 240},
                                         TWindowedCase{"Menu320x240", true, 320, 240}),
                         TCaseName());

}  // namespace
