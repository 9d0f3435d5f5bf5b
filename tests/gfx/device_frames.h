// One frame on the recording fake as the loss and switch tests draw it, the
// calls each kind of frame makes, and a device prepared for such frames.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/gfx/fake_device_fixture.h"

inline constexpr D3DCOLOR kFrameClearColour = 0xFF200080;

// What one frame made of the device, as its calls show.
enum class TFrame {
  Drawn,             // the whole frame, caches warm (also when Present reports a loss or an error)
  DrawnAfresh,       // the whole frame with cold caches: blend states and the texture set again
  LostAtClear,       // the clear reported the loss: nothing after it
  LostAtBeginScene,  // likewise the scene's start
  LostInTheScene,    // the sprite's draw reported it: the scene is ended, nothing presented
  StillLost,         // asked, and still lost (or a driver error): nothing drawn
  FullScreenResetFailed,          // asked, Reset full screen lost again or failed: nothing drawn
  FullScreenReset,                // asked, reset full screen, the states set again, drawn afresh
  WindowedReset,                  // likewise in the window
  FullScreenRefusedThenWindow,    // asked, full screen refused, reset in the window, drawn afresh
  FullScreenRefusedWindowFailed,  // asked, full screen refused, the window lost or refused too
  WindowedResetFailed,            // a windowed device asked, its Reset lost or refused
  BackUnreset,                    // asked, and back without a reset: drawn with the caches warm
  ModeTakenBack,                  // unasked, reset full screen, the states set again, drawn afresh
  ModeRefusedThenWindow,          // unasked, full screen refused, reset in the window, drawn afresh
  ModeResetFailed,                // unasked, Reset full screen lost again or failed: nothing drawn
  NoCall,                         // a device past saving: no call at all
};

// Presented into Window.
std::vector<TFakeCall> ExpectedCalls(TFrame Frame, HWND Window = FakeWindow());

// The states a reset device is given again, after the Reset call itself.
std::vector<TFakeCall> ResetAndStates(const TFakeCall& Reset);

// A device of the given mode with one texture bound and the blend mode set,
// so that a frame with warm caches makes neither call again.
class DeviceFramesTest : public FakeD3D9Test {
 protected:
  testing::AssertionResult Prepare(bool FullScreen);
  // The frame's start, then clear, scene, the blend mode and one sprite of
  // texture 1, present; what the start found.
  TFrameStart DrawFrame();
  void TearDown() override;

  PTextureInfo Texture = nullptr;
};
