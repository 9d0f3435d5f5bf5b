// The main form's event handlers.
#include "app/Unit1.h"

#include "gfx/d3d9_device.h"
#include "imaging/texture_file.h"

TForm1* Form1 = nullptr;

TForm1::TForm1() : TForm(Form1Resource.Form.Properties) {
  BindFormEvents(*this, Form1Resource.Form);
  Timer1 = Own(MakeTimer(*this, Form1Resource.Timer1));
}

void TForm1::FormShow(TComponent*) {
  Device = new TD3DDevice(Handle());
  Device->Initialize(640, 480, 32, true);
  SheetTex = LoadTextureFromFile(Device, "./cardring.bmp");
  BackTex = LoadTextureFromFile(Device, "./back.bmp");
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
