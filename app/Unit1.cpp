// The main form's event handlers.
#include "app/Unit1.h"

#include "app/carousel_window.h"
#include "gfx/d3d9_device.h"
#include "imaging/texture_file.h"
#include "platform/forms/application.h"

TForm1* Form1 = nullptr;

namespace {

constexpr char kNoDisplayMessage[] =
    "The carousel cannot be shown: Direct3D 9 could not be set up on this display, "
    "neither full screen at 640 x 480 nor in a window.";

constexpr SIZE kPicture{640, 480};

// The device FormShow made, as the Direct3D device it is: the form switches
// its mode and makes it anew. Null before FormShow and after FormDestroy.
TD3DDevice* Display = nullptr;
// Set once a device was made anew: one that fails again before it has shown
// a frame is not made a third time.
bool DisplayRenewed = false;

}  // namespace

TForm1::TForm1() : TForm(Form1Resource.Form.Properties) {
  BindFormEvents(*this, Form1Resource.Form);
  Timer1 = Own(MakeTimer(*this, Form1Resource.Timer1));
}

void TForm1::FormShow(TComponent*) {
  Display = new TD3DDevice(Handle());
  Device = Display;
  DisplayRenewed = false;
  Display->OnFellBackToWindow = [this] { FitWindowToMode(); };
  if (!StartDevice()) {
    GiveUp();
    return;
  }
  LoadTextures();
}

// Full screen where the display can switch to 640 x 480; else a window with a
// 640 x 480 client area, one screen pixel per texel all the same.
bool TForm1::StartDevice() {
  if (Display->Initialize(640, 480, 32, true)) {
    FitFullScreen(*this);
    return true;
  }
  FitWindowed(*this, kPicture, WantedPlace());
  return Display->Initialize(640, 480, 32, false);
}

void TForm1::LoadTextures() {
  SheetTex = LoadTextureFromFile(Device, "./cardring.bmp");
  BackTex = LoadTextureFromFile(Device, "./back.bmp");
}

POINT TForm1::WantedPlace() const { return {Properties().Left, Properties().Top}; }

void TForm1::FitWindowToMode() {
  if (Display->FullScreen()) FitFullScreen(*this);
  else FitWindowed(*this, kPicture, WantedPlace());
}

// One message, then the end of the run, as after Esc. The device goes first,
// with whatever it still holds (the texture bound last keeps a Direct3D device
// alive, and a full-screen one keeps the display), then the window: nothing of
// the carousel shows. The message comes before Close, whose quit message would
// end the report's own message loop.
void TForm1::GiveUp() {
  delete Device;
  Device = nullptr;
  Display = nullptr;
  ShowWindow(Handle(), SW_HIDE);
  Application->ShowException(kNoDisplayMessage);
  Close();
}

// Alt+Enter, between frames: the same device reset into the other mode.
void TForm1::SwitchDisplayMode() {
  if (!Display || !Display->SwitchMode()) return;
  FitWindowToMode();
  RenewDeviceIfNeeded();
}

// After a driver error, or when no mode would take the device back: a new
// device, full screen or else in the window as at start-up, and both images
// loaded again into new textures. The old textures go before the old device,
// and the old device before the new one takes the display.
void TForm1::RenewDeviceIfNeeded() {
  if (!Display || !Display->NeedsNewDevice()) return;
  const bool FailedBefore = DisplayRenewed && !Display->HasPresented();
  Device->DisposeTexture(BackTex);
  Device->DisposeTexture(SheetTex);
  BackTex = SheetTex = nullptr;
  Device->Shutdown();
  if (FailedBefore || !StartDevice()) {
    GiveUp();
    return;
  }
  DisplayRenewed = true;
  LoadTextures();
}

void TForm1::FormDestroy(TComponent*) {
  if (!Device) return;
  Device->DisposeTexture(BackTex);
  Device->DisposeTexture(SheetTex);
  Device->Shutdown();
  // Lets go of the last bound texture too, before the process ends.
  delete Device;
  Device = nullptr;
  Display = nullptr;
}

void TForm1::FormKeyDown(TComponent*, WORD& Key, TShiftState Shift) {
  if (Key != VK_RETURN || !HasShiftKey(Shift, TShiftKey::Alt)) return;
  Key = 0;  // handled: no beep, no window menu
  SwitchDisplayMode();
}

void TForm1::FormKeyUp(TComponent*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE) Close();
}

void TForm1::Timer1Timer(TComponent*) {
  // Started minimised, a tick can come before the form was shown.
  if (!Device) return;
  RenderFrame();
  RenewDeviceIfNeeded();
}
