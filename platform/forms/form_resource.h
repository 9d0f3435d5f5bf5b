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
  void (TFormClass::*OnKeyUp)(TComponent* Sender, WORD& Key, TShiftState Shift) = nullptr;
  void (TFormClass::*OnDestroy)(TComponent* Sender) = nullptr;
};

template <class TFormClass>
struct TTimerResource {
  UINT Interval = 1000;
  void (TFormClass::*OnTimer)(TComponent* Sender) = nullptr;
  int DesignLeft = 0;  // place of the component in the form designer only
  int DesignTop = 0;
};

template <class TFormClass>
void BindFormEvents(TFormClass& Form, const TFormResource<TFormClass>& Resource) {
  if (auto handler = Resource.OnShow)
    Form.OnShow = [&Form, handler](TComponent* Sender) { (Form.*handler)(Sender); };
  if (auto handler = Resource.OnKeyUp)
    Form.OnKeyUp = [&Form, handler](TComponent* Sender, WORD& Key, TShiftState Shift) {
      (Form.*handler)(Sender, Key, Shift);
    };
  if (auto handler = Resource.OnDestroy)
    Form.OnDestroy = [&Form, handler](TComponent* Sender) { (Form.*handler)(Sender); };
}

template <class TFormClass>
std::unique_ptr<TTimer> MakeTimer(TFormClass& Form, const TTimerResource<TFormClass>& Resource) {
  auto timer = std::make_unique<TTimer>(Resource.Interval);
  if (auto handler = Resource.OnTimer)
    timer->OnTimer = [&Form, handler](TComponent* Sender) { (Form.*handler)(Sender); };
  return timer;
}
