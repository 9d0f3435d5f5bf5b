// A TD3DDevice whose Direct3D is the recording fake.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "gfx/d3d9_device.h"
#include "tests/support/fake_d3d9.h"
#include "tests/support/fake_d3d9_calls.h"
#include "tests/support/saved_carousel_state.h"

class FakeD3D9Test : public testing::Test {
 protected:
  void SetUp() override { Direct3DCreate9Function = &FakeDirect3DCreate9; }
  void TearDown() override { Device.reset(); }

  // A full-screen device, with the set-up calls taken out of the log.
  // Callers assert on the result: nothing after it means anything without.
  testing::AssertionResult InitializeDevice() {
    World.CheckDeviceTypeResults[D3DFMT_A8R8G8B8] = D3D_OK;
    if (!Device->Initialize(640, 480, 32, true))
      return testing::AssertionFailure() << "Initialize failed on the fake";
    World.Calls.clear();
    return testing::AssertionSuccess();
  }

  const TSavedCarouselState Saved;  // first, so that it puts the entry point back last
  TFakeD3D9World World;
  const TActiveFakeWorld Active{World};
  std::unique_ptr<TD3DDevice> Device = std::make_unique<TD3DDevice>(FakeWindow());
};
