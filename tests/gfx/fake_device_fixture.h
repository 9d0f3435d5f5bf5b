// A TD3DDevice whose Direct3D is the recording fake.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "gfx/d3d9_device.h"
#include "tests/support/fake_d3d9.h"

// Never a real window: the windowed set-up finds nothing to resize.
inline HWND FakeWindow() { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x7A5E0042)); }

class FakeD3D9Test : public testing::Test {
 protected:
  void SetUp() override {
    ActiveFakeWorld = &World;
    SavedCreate = Direct3DCreate9Function;
    Direct3DCreate9Function = &FakeDirect3DCreate9;
  }
  void TearDown() override {
    Device.reset();
    Direct3DCreate9Function = SavedCreate;
    ActiveFakeWorld = nullptr;
  }

  // A full-screen device, with the set-up calls taken out of the log.
  void InitializeDevice() {
    World.CheckDeviceTypeResults[D3DFMT_A8R8G8B8] = D3D_OK;
    ASSERT_TRUE(Device->Initialize(640, 480, 32, true));
    World.Calls.clear();
  }

  TFakeD3D9World World;
  std::unique_ptr<TD3DDevice> Device = std::make_unique<TD3DDevice>(FakeWindow());

 private:
  TDirect3DCreate9 SavedCreate = nullptr;
};

inline TFakeCall RenderState(D3DRENDERSTATETYPE State, DWORD Value) {
  return {"SetRenderState", {static_cast<std::uint64_t>(State), Value}};
}
