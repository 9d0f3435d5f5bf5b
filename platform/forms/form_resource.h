// Stored descriptions of forms and their timers: property values and the
// handlers bound to their events, applied when the form is created.
#pragma once

#include <memory>

#include "platform/forms/form.h"
#include "platform/forms/timer.h"

template <class TFormClass>
struct TFormResource {
  TFormProperties Properties;
  void (TFormClass::*OnShow)(TComponent* Sender) = nullptr;
  void (TFormClass::*OnKeyDown)(TComponent* Sender, WORD& Key, TShiftState Shift) = nullptr;
  void (TFormClass::*OnKeyUp)(TComponent* Sender, WORD& Key, TShiftState Shift) = nullptr;
  void (TFormClass::*OnDestroy)(TComponent* Sender) = nullptr;
  void (TFormClass::*OnDisplayChange)(TComponent* Sender) = nullptr;
  void (TFormClass::*OnMove)(TComponent* Sender) = nullptr;
};

template <class TFormClass>
struct TTimerResource {
  UINT Interval = 1000;
  void (TFormClass::*OnTimer)(TComponent* Sender) = nullptr;
  // Kept as the form description's values, where the timer was placed when
  // the form was designed: nothing reads them.
  int DesignLeft = 0;
  int DesignTop = 0;
};

template <class TFormClass>
void BindFormEvents(TFormClass& Form, const TFormResource<TFormClass>& Resource) {
  if (auto Handler = Resource.OnShow)
    Form.OnShow = [&Form, Handler](TComponent* Sender) { (Form.*Handler)(Sender); };
  if (auto Handler = Resource.OnKeyDown)
    Form.OnKeyDown = [&Form, Handler](TComponent* Sender, WORD& Key, TShiftState Shift) {
      (Form.*Handler)(Sender, Key, Shift);
    };
  if (auto Handler = Resource.OnKeyUp)
    Form.OnKeyUp = [&Form, Handler](TComponent* Sender, WORD& Key, TShiftState Shift) {
      (Form.*Handler)(Sender, Key, Shift);
    };
  if (auto Handler = Resource.OnDestroy)
    Form.OnDestroy = [&Form, Handler](TComponent* Sender) { (Form.*Handler)(Sender); };
  if (auto Handler = Resource.OnDisplayChange)
    Form.OnDisplayChange = [&Form, Handler](TComponent* Sender) { (Form.*Handler)(Sender); };
  if (auto Handler = Resource.OnMove)
    Form.OnMove = [&Form, Handler](TComponent* Sender) { (Form.*Handler)(Sender); };
}

template <class TFormClass>
std::unique_ptr<TTimer> MakeTimer(TFormClass& Form, const TTimerResource<TFormClass>& Resource) {
  auto Timer = std::make_unique<TTimer>(Resource.Interval);
  if (auto Handler = Resource.OnTimer)
    Timer->OnTimer = [&Form, Handler](TComponent* Sender) { (Form.*Handler)(Sender); };
  return Timer;
}
