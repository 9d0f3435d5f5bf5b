#include "tests/support/carousel_run.h"

void StartCarouselRun(TGfxDevice* Scene, PTextureInfo Sheet, PTextureInfo Back,
                      TAsyncKeyState Keys) {
  Device = Scene;
  SheetTex = Sheet;
  BackTex = Back;
  FrameCount = -1;
  Swing = 0;
  CurIndex = 0;
  AsyncKeyState = Keys;
  KeyDownReached = nullptr;
  PressesAwaitingKeyDown = {};
}

// The device's constructor makes no Direct3D call: the entry point is put in
// place before Initialize.
TFakeDeviceCarousel::TFakeDeviceCarousel(HWND Window, DWORD TextureCaps) : Device(Window) {
  Direct3DCreate9Function = &FakeDirect3DCreate9;
  World.TextureCaps = TextureCaps;
  World.CheckDeviceTypeResults[D3DFMT_A8R8G8B8] = D3D_OK;
  FReady = Device.Initialize(640, 480, 32, /*FullScreen=*/true);
}
