// A windowed 640 x 480 device through the forwarding DLL without faults or
// log, over one runtime.
#pragma once

#include <optional>

#include <gtest/gtest.h>

#include "tests/e2e/fault_d3d9/tests/fault_dll.h"
#include "tests/e2e/fault_d3d9/tests/test_device.h"
#include "tests/support/case_names.h"
#include "tests/support/test_window.h"

class ForwardingTest : public testing::TestWithParam<TRuntime> {
 protected:
  void SetUp() override {
    if (!AtHand(GetParam())) {
      GTEST_SKIP() << "no " << GetParam().Name << " runtime beside the test";
    }
    Dll.emplace(TFaultSettings{L"", GetParam().Setting, L""});
    Direct3D = Dll->Direct3DCreate9();
    ASSERT_NE(Direct3D, nullptr);
    ASSERT_EQ(CreateWindowedDevice(*Direct3D.Get(), Window.Handle(), Device), D3D_OK);
  }

  // The runtime's own device behind ours, found through a texture it made.
  ComPtr<IDirect3DDevice9> RealDevice() {
    ComPtr<IDirect3DTexture9> Texture;
    ComPtr<IDirect3DDevice9> Real;
    if (FAILED(Device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                     Texture.GetAddressOf(), nullptr)) ||
        FAILED(Texture->GetDevice(Real.GetAddressOf())))
      ADD_FAILURE() << "no texture to find the runtime's device through";
    return Real;
  }

  // Released in this order from the bottom: the objects, the window, the DLL.
  std::optional<TFaultDll> Dll;
  TTestWindow Window;
  ComPtr<IDirect3D9> Direct3D;
  ComPtr<IDirect3DDevice9> Device;
};

#define INSTANTIATE_OVER_RUNTIMES(Suite)                                                 \
  INSTANTIATE_TEST_SUITE_P(Runtimes, Suite, testing::Values(kWineRuntime, kDxvkRuntime), \
                           TCaseName())
