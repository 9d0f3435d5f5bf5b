// The main form's module: the form and its stored description. The frame it
// draws at each tick is Unit1_frame.h's.
#pragma once

#include <windows.h>

#include "platform/forms/form.h"
#include "platform/forms/form_resource.h"
#include "platform/forms/timer.h"

// The main form: opens the carousel's display when shown and closes it when
// destroyed, turns every timer tick into a frame, switches between full
// screen and a window on Alt+Enter and closes on Esc.
class TForm1 : public TForm {
 public:
  TForm1();

  TTimer* Timer1;

  void FormShow(TComponent* Sender);
  void FormDestroy(TComponent* Sender);
  void FormKeyDown(TComponent* Sender, WORD& Key, TShiftState Shift);
  void FormKeyUp(TComponent* Sender, WORD& Key, TShiftState Shift);
  void FormDisplayChange(TComponent* Sender);
  void FormMove(TComponent* Sender);
  void Timer1Timer(TComponent* Sender);

 private:
  void GiveUp();
};

extern TForm1* Form1;

// The one message of a run that cannot show the carousel at all.
extern const char kNoDisplayMessage[];

// The form's stored description.
struct TForm1Resource {
  TFormResource<TForm1> Form;
  TTimerResource<TForm1> Timer1;
};
extern const TForm1Resource Form1Resource;
