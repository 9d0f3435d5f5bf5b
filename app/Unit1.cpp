// The main form's event handlers.
#include "app/Unit1.h"

#include "app/window_placement.h"
#include "gfx/d3d9_device.h"
#include "imaging/texture_file.h"
#include "platform/forms/application.h"

TForm1* Form1 = nullptr;

namespace {

constexpr char kNoDisplayMessage[] =
    "The carousel cannot be shown: Direct3D 9 could not be set up on this display, "
    "neither full screen at 640 x 480 nor in a window.";

}  // namespace

TForm1::TForm1() : TForm(Form1Resource.Form.Properties) {
  BindFormEvents(*this, Form1Resource.Form);
  Timer1 = Own(MakeTimer(*this, Form1Resource.Timer1));
}

void TForm1::FormShow(TComponent*) {
  Device = new TD3DDevice(Handle());
  if (!StartDevice()) {
    // Before Close: the report's own message loop would end at the quit message.
    Application->ShowException(kNoDisplayMessage);
    Close();
    return;
  }
  SheetTex = LoadTextureFromFile(Device, "./cardring.bmp");
  BackTex = LoadTextureFromFile(Device, "./back.bmp");
}

// Full screen where the display can switch to 640 x 480; else a window with a
// 640 x 480 client area, one screen pixel per texel all the same.
bool TForm1::StartDevice() {
  if (Device->Initialize(640, 480, 32, true)) return true;
  SetBorderStyle(bsSizeable);
  if (!Device->Initialize(640, 480, 32, false)) return false;
  PlaceOnWorkArea(Handle(), {Properties().Left, Properties().Top});
  return true;
}

void TForm1::FormDestroy(TComponent*) {
  if (!Device) return;
  Device->DisposeTexture(BackTex);
  Device->DisposeTexture(SheetTex);
  Device->Shutdown();
  // Lets go of the last bound texture too, before the process ends.
  delete Device;
  Device = nullptr;
}

void TForm1::FormKeyUp(TComponent*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE) Close();
}

void TForm1::Timer1Timer(TComponent*) {
  // Started minimised, a tick can come before the form was shown.
  if (Device) RenderFrame();
}
