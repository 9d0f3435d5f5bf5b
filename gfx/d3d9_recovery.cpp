// TD3DDevice: noticing a lost device and bringing it back with Reset.
//
// Nothing of the device lives in the default pool (textures are managed,
// vertices are passed by pointer), so Reset has nothing to release first and
// the textures keep their pixels through it.
#include "gfx/d3d9_device.h"

// A device that is not lost goes straight on: an undisturbed run makes no
// call here. A lost one is asked once a frame, at the frame's first call.
bool TD3DDevice::ReadyToDraw() {
  if (!FDevice) return false;
  if (!FLost) return true;
  if (!FAskedThisFrame) {
    FAskedThisFrame = true;
    TryToRecover();
  }
  return !FLost;
}

// A call that reports the device lost ends the frame's drawing there.
HRESULT TD3DDevice::Noted(HRESULT Result) {
  if (Result == D3DERR_DEVICELOST) {
    FLost = true;
    FAskedThisFrame = true;
  }
  return Result;
}

void TD3DDevice::TryToRecover() {
  switch (FDevice->TestCooperativeLevel()) {
    case D3D_OK: FLost = false; break;  // back without a Reset: its states are intact
    case D3DERR_DEVICENOTRESET: FLost = !ResetDevice(); break;
    default: break;  // still lost: nothing is drawn this frame
  }
}

// A reset device has Direct3D's default states and nothing bound: set the
// fixed states again and forget what the caches remember.
bool TD3DDevice::ResetDevice() {
  D3DPRESENT_PARAMETERS Parameters = FPresentParameters;
  if (FDevice->Reset(&Parameters) < 0) return false;  // tried again at a later frame
  ForgetCachedState();
  SetFixedStates();
  return true;
}
