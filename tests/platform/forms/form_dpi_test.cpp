// A form moved to a screen of another DPI keeps its client area's size in
// pixels: the system suggests where the window goes, the form sizes its
// frame for that DPI.
#include <gtest/gtest.h>

#include <string>

#include <windows.h>

#include "platform/forms/form.h"
#include "platform/window/rect_size.h"
#include "tests/platform/forms/test_form_properties.h"

namespace {

TFormProperties PropertiesWith(TFormBorderStyle BorderStyle) {
  TFormProperties Properties = TestFormProperties(L"DPI test");
  Properties.BorderStyle = BorderStyle;
  return Properties;
}

// The outer size the system gives a window's frame around Client at Dpi.
SIZE SystemFrameSize(HWND Window, SIZE Client, UINT Dpi) {
  RECT Frame{0, 0, Client.cx, Client.cy};
  const auto Style = static_cast<DWORD>(GetWindowLongPtrW(Window, GWL_STYLE));
  const auto ExStyle = static_cast<DWORD>(GetWindowLongPtrW(Window, GWL_EXSTYLE));
  EXPECT_TRUE(AdjustWindowRectExForDpi(&Frame, Style, FALSE, ExStyle, Dpi));
  return SizeOf(Frame);
}

struct TDpiChangeCase {
  TFormBorderStyle Style;
  UINT NewDpi;
  RECT Suggested;
};

// The suggested rectangles have sizes of their own, which the form does not take.
// clang-format off
const TDpiChangeCase kDpiChangeCases[] = {
    {.Style = bsSizeable, .NewDpi = 144, .Suggested = {50, 60, 500, 400}},
    {.Style = bsSizeable, .NewDpi = 192, .Suggested = {0, 0, 640, 480}},
    {.Style = bsSingle,   .NewDpi = 144, .Suggested = {120, 10, 130, 20}},
    {.Style = bsNone,     .NewDpi = 144, .Suggested = {70, 80, 600, 470}},
};
// clang-format on

TEST(FormDpiChange, KeepsTheClientSizeWhereTheSystemSuggests) {
  for (const TDpiChangeCase& Case : kDpiChangeCases) {
    SCOPED_TRACE("border style " + std::to_string(Case.Style) + " at " +
                 std::to_string(Case.NewDpi) + " DPI");
    TForm Form(PropertiesWith(Case.Style));
    const HWND Window = Form.Handle();
    RECT Client{};
    GetClientRect(Window, &Client);
    const SIZE Expected = SystemFrameSize(Window, SizeOf(Client), Case.NewDpi);

    RECT Suggested = Case.Suggested;
    EXPECT_EQ(SendMessageW(Window, WM_DPICHANGED, MAKEWPARAM(Case.NewDpi, Case.NewDpi),
                           reinterpret_cast<LPARAM>(&Suggested)),
              0);

    RECT After{};
    GetWindowRect(Window, &After);
    EXPECT_EQ(After.left, Case.Suggested.left);
    EXPECT_EQ(After.top, Case.Suggested.top);
    EXPECT_EQ(SizeOf(After).cx, Expected.cx);
    EXPECT_EQ(SizeOf(After).cy, Expected.cy);
  }
}

// The frame of the others is drawn larger at a higher DPI; a borderless form has none.
TEST(FormDpiChange, ABorderlessFormStaysTheSizeOfItsClientArea) {
  TForm Form(PropertiesWith(bsNone));
  RECT Suggested{70, 80, 600, 470};
  SendMessageW(Form.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
               reinterpret_cast<LPARAM>(&Suggested));
  RECT Outer{};
  GetWindowRect(Form.Handle(), &Outer);
  EXPECT_EQ(SizeOf(Outer).cx, 319);
  EXPECT_EQ(SizeOf(Outer).cy, 200);
}

}  // namespace
