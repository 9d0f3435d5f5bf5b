// The main form's module: the form, its scene objects, the animation state
// and the frame.
#pragma once

#include <cstdint>

#include <windows.h>

#include "gfx/gfx_device.h"
#include "platform/forms/form.h"
#include "platform/forms/form_resource.h"
#include "platform/forms/timer.h"

// Scene objects: set once when the form is shown, released when it goes.
extern TGfxDevice* Device;
extern PTextureInfo SheetTex;
extern PTextureInfo BackTex;

// Animation state, kept from tick to tick.
extern std::int32_t FrameCount;  // raised at the start of every tick
extern std::int32_t Swing;       // extra ring rotation in degrees, eased to 0
extern std::int32_t CurIndex;    // item in the front slot, 0..14

// Sine and cosine of a whole angle in degrees.
long double SinDeg(std::int32_t Angle);
long double CosDeg(std::int32_t Angle);

// One timer tick: polls the arrows, advances the animation, draws a frame.
void RenderFrame();

// The keyboard poll used by RenderFrame; GetAsyncKeyState unless a test
// puts its own in place.
using TAsyncKeyState = SHORT(WINAPI*)(int VirtualKey);
extern TAsyncKeyState AsyncKeyState;

// The main form: owns the device and the textures while it lives, turns
// every timer tick into a frame, switches between full screen and a window
// on Alt+Enter and closes on Esc.
class TForm1 : public TForm {
 public:
  TForm1();

  TTimer* Timer1;

  void FormShow(TComponent* Sender);
  void FormDestroy(TComponent* Sender);
  void FormKeyDown(TComponent* Sender, WORD& Key, TShiftState Shift);
  void FormKeyUp(TComponent* Sender, WORD& Key, TShiftState Shift);
  void Timer1Timer(TComponent* Sender);

 private:
  bool StartDevice();
  void LoadTextures();
  POINT WantedPlace() const;
  void FitWindowToMode();
  void GiveUp();
  void SwitchDisplayMode();
  void RenewDeviceIfNeeded();
};

extern TForm1* Form1;

// The form's stored description.
struct TForm1Resource {
  TFormResource<TForm1> Form;
  TTimerResource<TForm1> Timer1;
};
extern const TForm1Resource Form1Resource;
