// The description the forms tests build their forms from: a 319 x 200
// window at (30, 40), with a caption that names the test.
#pragma once

#include "platform/forms/form.h"

inline TFormProperties TestFormProperties(const wchar_t* Caption) {
  TFormProperties Properties;
  Properties.Left = 30;
  Properties.Top = 40;
  Properties.Width = 319;
  Properties.Height = 200;
  Properties.Caption = Caption;
  return Properties;
}
