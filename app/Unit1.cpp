// The main form's event handlers.
#include "app/Unit1.h"

#include "app/Unit1_frame.h"
#include "app/carousel_display.h"
#include "app/desktop.h"
#include "platform/forms/application.h"

TForm1* Form1 = nullptr;

const char kNoDisplayMessage[] =
    "The carousel cannot be shown: Direct3D 9 could not be set up on this display, "
    "neither full screen at 640 x 480 nor in a window.";

namespace {

// Open from FormShow to FormDestroy, or until the run gives up.
TCarouselDisplay Display;

}  // namespace

TForm1::TForm1() : TForm(Form1Resource.Form.Properties) {
  BindFormEvents(*this, Form1Resource.Form);
  Timer1 = Own(MakeTimer(*this, Form1Resource.Timer1));
  // Arrows typed into another program, or into the system's loops on this
  // window (its menu, a move from the keyboard), are not the ring's.
  KeyDownReached = [this](int VirtualKey) {
    return TookKeyDownSinceAsked(static_cast<WPARAM>(VirtualKey));
  };
}

void TForm1::FormShow(TComponent*) {
  if (!Display.Open(*this, *CarouselDesktop)) GiveUp();
}

// One message, then the end of the run, as after Esc. The display goes
// first, with whatever it still holds (a full-screen device keeps the
// display), then the window: nothing of the carousel shows. The message
// comes before Close, whose quit message would end the report's own message
// loop.
void TForm1::GiveUp() {
  Display.Close();
  ShowWindow(Handle(), SW_HIDE);
  Application->ShowException(kNoDisplayMessage);
  Close();
}

void TForm1::FormDestroy(TComponent*) {
  Display.Close();
  KeyDownReached = nullptr;
}

// Alt+Enter, between frames.
void TForm1::FormKeyDown(TComponent*, WORD& Key, TShiftState Shift) {
  if (Key != VK_RETURN || !HasShiftKey(Shift, TShiftKey::Alt)) return;
  Key = 0;  // handled: no beep, no window menu
  if (Display.SwitchMode() == TDisplayFate::LostForGood) GiveUp();
}

void TForm1::FormKeyUp(TComponent*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE) Close();
}

void TForm1::FormDisplayChange(TComponent*) { Display.DisplayChanged(); }

void TForm1::FormMove(TComponent*) { Display.WindowMoved(); }

void TForm1::Timer1Timer(TComponent*) {
  // Closed by GiveUp: its message box runs a message loop, in which the timer
  // still ticks (unless the tick itself gave up: the timer drops its own).
  if (!Display.IsOpen()) return;
  if (Display.StartFrame() == TDisplayFate::LostForGood) {
    GiveUp();
    return;
  }
  RenderFrame();
}
