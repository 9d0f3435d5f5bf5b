// TD3DDevice: blend modes and the scene, from clearing to presenting.
#include <iterator>

#include "gfx/d3d9_device.h"

namespace {

// The two render states a blend mode is made of.
struct TBlendStates {
  BOOL AlphaBlend;
  BOOL AlphaTest;
};

// Null for a mode outside bmOpaque..bmAlphaBlend: it sets no states.
const TBlendStates* BlendStatesOf(TBlendMode Mode) {
  static constexpr TBlendStates kStates[] = {
      /* bmOpaque */ {.AlphaBlend = FALSE, .AlphaTest = FALSE},
      /* bmAlphaTest */ {.AlphaBlend = FALSE, .AlphaTest = TRUE},
      /* bmAlphaBlend */ {.AlphaBlend = TRUE, .AlphaTest = FALSE},
  };
  return Mode < std::size(kStates) ? &kStates[Mode] : nullptr;
}

}  // namespace

void TD3DDevice::SetBlendMode(TBlendMode Mode) {
  if (Mode == FBlendMode || !Draws()) return;
  const TBlendStates* States = BlendStatesOf(Mode);
  // An unknown mode sets nothing but is remembered all the same.
  const bool Set = !States || SetBlendStates(States->AlphaBlend, States->AlphaTest);
  FBlendMode = Set ? Mode : kBlendModeUnknown;
}

// False when the device was lost on the way: what it holds is then unknown,
// and the second state is not set.
bool TD3DDevice::SetBlendStates(BOOL AlphaBlend, BOOL AlphaTest) {
  WatchForLoss(FDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, static_cast<DWORD>(AlphaBlend)));
  if (!StillDrawing()) return false;
  WatchForLoss(FDevice->SetRenderState(D3DRS_ALPHATESTENABLE, static_cast<DWORD>(AlphaTest)));
  return StillDrawing();
}

bool TD3DDevice::ClearScreen(D3DCOLOR Color) {
  return Draws() &&
         WatchForLoss(FDevice->Clear(0, nullptr, D3DCLEAR_TARGET, Color, 1.0f, 0)) == D3D_OK;
}

bool TD3DDevice::BeginDraw() {
  if (!Draws()) return false;
  const HRESULT Result = WatchForLoss(FDevice->BeginScene());
  EnterScene(Result);
  return Result == D3D_OK;
}

bool TD3DDevice::EndDraw() {
  // A scene that was begun is ended even when the device was lost within it:
  // Reset refuses a device that is inside a scene.
  const bool MayEnd = FState.InScene || Draws();
  LeaveScene();
  return MayEnd && FDevice && WatchForLoss(FDevice->EndScene()) == D3D_OK;
}

bool TD3DDevice::Flip() {
  const bool Presented =
      Draws() && WatchForLoss(FDevice->Present(nullptr, nullptr, FWindow, nullptr)) == D3D_OK;
  if (Presented) NotePresented();
  return Presented;
}
