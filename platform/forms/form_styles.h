// The window styles of the forms' border styles, used when a form's window is
// made and whenever its border style is set again.
#pragma once

#include <windows.h>

#include "platform/forms/form_border_style.h"

inline constexpr DWORD kSizeableFormStyle = WS_OVERLAPPEDWINDOW;
// A fixed frame: no sizing border and no maximise box.
inline constexpr DWORD kSingleFormStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
inline constexpr DWORD kBorderlessFormStyle = WS_POPUP;
// The same, with the fixed frame's window menu.
inline constexpr DWORD kMovableBorderlessFormStyle = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX;
// Every form has a taskbar button, whatever its border: a minimised
// borderless window has no other way back.
inline constexpr DWORD kFormExStyle = WS_EX_APPWINDOW;

constexpr DWORD FormStyle(TFormBorderStyle BorderStyle, TFrameless Frameless = TFrameless::Fixed) {
  switch (BorderStyle) {
    case bsNone:
      return Frameless == TFrameless::Movable ? kMovableBorderlessFormStyle : kBorderlessFormStyle;
    case bsSingle: return kSingleFormStyle;
    case bsSizeable: break;
  }
  return kSizeableFormStyle;
}
