/*
 * Spells out, call by call, what each kind of frame should leave in the fake's record, and draws
 * the frame that is compared with it. The lists are put together from small pieces joined in call
 * order, so a change to what the device does in a frame is made in one piece and reaches each case
 * built from it. Prepare has to come before the frames that count on warm caches, as it draws one
 * frame to fill them.
 */
#include "tests/gfx/device_frames.h"

namespace {

std::vector<TFakeCall> SpriteCalls() { return {SetFvfCall(), DrawSpriteFanCall()}; }

// Afresh puts the blend states and the binding of texture 1 between BeginScene and the sprite; the
// vertex format is set with the sprite either way.
std::vector<TFakeCall> FrameCalls(bool Afresh, HWND Window) {
  std::vector<TFakeCall> Calls{ClearCall(kFrameClearColour), BeginSceneCall()};
  if (Afresh) {
    Calls = Join(Calls, BlendStateCalls(TRUE, FALSE));
    Calls.push_back(SetTextureCall(1));
  }
  return Join(Join(Calls, SpriteCalls()), {EndSceneCall(), PresentCall(Window)});
}

std::vector<TFakeCall> Asked(std::vector<TFakeCall> Then) {
  return Join({TestCooperativeLevelCall()}, Then);
}

}  // namespace

std::vector<TFakeCall> ResetAndStates(const TFakeCall& Reset) {
  return Join({Reset}, StatesOfInitialize());
}

std::vector<TFakeCall> ExpectedCalls(TFrame Frame, HWND Window) {
  const TFakeCall FullReset = FullScreenResetCall(), WindowReset = WindowedResetCall();
  switch (Frame) {
    case TFrame::Drawn: return FrameCalls(false, Window);
    case TFrame::DrawnAfresh: return FrameCalls(true, Window);
    case TFrame::LostAtClear: return {ClearCall(kFrameClearColour)};
    case TFrame::LostAtBeginScene: return {ClearCall(kFrameClearColour), BeginSceneCall()};
    case TFrame::LostInTheScene:
      return Join(Join({ClearCall(kFrameClearColour), BeginSceneCall()}, SpriteCalls()),
                  {EndSceneCall()});
    case TFrame::StillLost: return Asked({});
    case TFrame::FullScreenResetFailed: return Asked({FullReset});
    case TFrame::FullScreenReset:
      return Asked(Join(ResetAndStates(FullReset), FrameCalls(true, Window)));
    case TFrame::WindowedReset:
      return Asked(Join(ResetAndStates(WindowReset), FrameCalls(true, Window)));
    case TFrame::FullScreenRefusedThenWindow:
      // Only the Reset that succeeds is followed by the states; the refused one stands alone
      // before it.
      return Asked(Join(Join({FullReset}, ResetAndStates(WindowReset)), FrameCalls(true, Window)));
    case TFrame::FullScreenRefusedWindowFailed: return Asked({FullReset, WindowReset});
    case TFrame::WindowedResetFailed: return Asked({WindowReset});
    case TFrame::BackUnreset: return Asked(FrameCalls(false, Window));
    case TFrame::ModeTakenBack: return Join(ResetAndStates(FullReset), FrameCalls(true, Window));
    case TFrame::ModeRefusedThenWindow:
      return Join(Join({FullReset}, ResetAndStates(WindowReset)), FrameCalls(true, Window));
    case TFrame::ModeResetFailed: return {FullReset};
    case TFrame::NoCall: return {};
  }
  return {};
}

testing::AssertionResult DeviceFramesTest::Prepare(bool FullScreen) {
  World.CheckDeviceTypeResults[D3DFMT_A8R8G8B8] = D3D_OK;
  if (!Device->Initialize(640, 480, 32, FullScreen))
    return testing::AssertionFailure() << "Initialize failed on the fake";
  Texture = Device->NewTexture(16, 16);
  if (!Texture) return testing::AssertionFailure() << "no texture";
  const std::uint32_t Pixels[16 * 16] = {};
  Device->WritePixels(Texture, Pixels, 16, 16, 32, 16 * 4);
  // Sets the blend mode and binds the texture, then its calls are dropped. Results scripted before
  // this point would be used up here.
  DrawFrame();
  World.Calls.clear();
  return testing::AssertionSuccess();
}

// Goes on whatever StartFrame returns, so the device itself must hold back the calls of a lost
// frame.
TFrameStart DeviceFramesTest::DrawFrame() {
  const TFrameStart Start = Device->StartFrame();
  Device->ClearScreen(kFrameClearColour);
  Device->BeginDraw();
  Device->SetBlendMode(bmAlphaBlend);
  Device->DrawSprite(0, 0, Texture, 0, 0, 0, 0, 255, 255, 100);
  Device->EndDraw();
  Device->Flip();
  return Start;
}

void DeviceFramesTest::TearDown() {
  Device->DisposeTexture(Texture);
  FakeD3D9Test::TearDown();
}
