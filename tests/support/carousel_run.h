// A carousel run for tests and benchmarks: the module's state set as the
// program starts a run, and a TD3DDevice on the recording fake of Direct3D
// to run it on.
#pragma once

#include <windows.h>

#include "app/Unit1_frame.h"
#include "gfx/d3d9_device.h"
#include "tests/support/fake_d3d9.h"
#include "tests/support/saved_carousel_state.h"

// The animation at rest, as the program starts it: FrameCount -1 (the first
// tick draws frame 0), no swing, item 0 in front; the keyboard polled through
// Keys, every press found counting (no window for key-downs to reach); the
// scene objects given. Whoever calls it holds a
// TSavedCarouselState, which puts back what was there before.
void StartCarouselRun(TGfxDevice* Scene, PTextureInfo Sheet, PTextureInfo Back,
                      TAsyncKeyState Keys);

// A TD3DDevice set up full screen on the recording fake, on Window: the
// fake's world and entry point are in place while the object lives, and the
// carousel's state is put back when it goes. The fake reports TextureCaps,
// so that textures get the sizes a real device would give them.
class TFakeDeviceCarousel {
 public:
  explicit TFakeDeviceCarousel(HWND Window, DWORD TextureCaps = 0);
  TFakeDeviceCarousel(const TFakeDeviceCarousel&) = delete;
  TFakeDeviceCarousel& operator=(const TFakeDeviceCarousel&) = delete;

  bool Ready() const { return FReady; }  // Initialize succeeded

  const TSavedCarouselState Saved;  // first, so that it puts the entry point back last
  TFakeD3D9World World;
  const TActiveFakeWorld Active{World};
  TD3DDevice Device;

 private:
  bool FReady;
};
