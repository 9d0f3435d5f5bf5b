// TD3DDevice: blend modes and the scene, from clearing to presenting.
#include "gfx/d3d9_device.h"

void TD3DDevice::SetBlendMode(TBlendMode Mode) {
  if (Mode == FBlendMode || !ReadyToDraw()) return;
  switch (Mode) {
    case bmOpaque:
      Noted(FDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE));
      Noted(FDevice->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE));
      break;
    case bmAlphaTest:
      Noted(FDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE));
      Noted(FDevice->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE));
      break;
    case bmAlphaBlend:
      Noted(FDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE));
      Noted(FDevice->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE));
      break;
    default: break;  // no states for unknown modes, but remembered all the same
  }
  FBlendMode = Mode;
}

bool TD3DDevice::ClearScreen(D3DCOLOR Color) {
  return ReadyToDraw() &&
         Noted(FDevice->Clear(0, nullptr, D3DCLEAR_TARGET, Color, 1.0f, 0)) == D3D_OK;
}

bool TD3DDevice::BeginDraw() {
  if (!ReadyToDraw()) return false;
  const HRESULT Result = Noted(FDevice->BeginScene());
  FInScene = Result == D3D_OK;
  return Result == D3D_OK;
}

bool TD3DDevice::EndDraw() {
  // A scene that was begun is ended even when the device was lost within it:
  // Reset refuses a device that is inside a scene.
  if (!FInScene && !ReadyToDraw()) return false;
  FInScene = false;
  return FDevice && Noted(FDevice->EndScene()) == D3D_OK;
}

bool TD3DDevice::Flip() {
  const bool Presented =
      ReadyToDraw() && Noted(FDevice->Present(nullptr, nullptr, FWindow, nullptr)) == D3D_OK;
  // The frame ends here: a lost device is asked again at the next one.
  FAskedThisFrame = false;
  return Presented;
}
