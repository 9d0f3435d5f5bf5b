// The frame around a client area at a DPI, and a window's DPI, as the system
// itself answers them.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "platform/window/window_frame.h"
#include "tests/support/test_window.h"

namespace {

constexpr DWORD kOverlapped = WS_OVERLAPPEDWINDOW;
constexpr DWORD kFixed = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

struct TFrameCase {
  SIZE Client;
  DWORD Style;
  DWORD ExStyle = 0;
  bool HasMenu = false;
  UINT Dpi = USER_DEFAULT_SCREEN_DPI;
};

std::string Describe(const TFrameCase& Case) {
  std::ostringstream Text;
  Text << Case.Client.cx << " x " << Case.Client.cy << ", style 0x" << std::hex << Case.Style
       << ", extended 0x" << Case.ExStyle << (Case.HasMenu ? ", menu" : "") << std::dec << ", at "
       << Case.Dpi << " DPI";
  return Text.str();
}

// What the system gives when asked directly: the system DPI's frame at 96,
// the DPI's own frame otherwise.
SIZE SystemFrameSize(const TFrameCase& Case) {
  RECT Frame{0, 0, Case.Client.cx, Case.Client.cy};
  const BOOL Menu = Case.HasMenu ? TRUE : FALSE;
  if (Case.Dpi == USER_DEFAULT_SCREEN_DPI) {
    EXPECT_TRUE(AdjustWindowRectEx(&Frame, Case.Style, Menu, Case.ExStyle));
  } else {
    EXPECT_TRUE(AdjustWindowRectExForDpi(&Frame, Case.Style, Menu, Case.ExStyle, Case.Dpi));
  }
  return {Frame.right - Frame.left, Frame.bottom - Frame.top};
}

SIZE FrameSize(const TFrameCase& Case) {
  const std::optional<SIZE> Size =
      FrameSizeForClient(Case.Client, Case.Style, Case.ExStyle, Case.HasMenu, Case.Dpi);
  EXPECT_TRUE(Size.has_value());
  return Size.value_or(SIZE{-1, -1});
}

// clang-format off
const TFrameCase kFrameCases[] = {
    {.Client = {640, 480}, .Style = kOverlapped, .ExStyle = 0,                .HasMenu = false, .Dpi = 96},
    {.Client = {640, 480}, .Style = kOverlapped, .ExStyle = 0,                .HasMenu = false, .Dpi = 144},
    {.Client = {640, 480}, .Style = kOverlapped, .ExStyle = 0,                .HasMenu = false, .Dpi = 192},
    {.Client = {640, 480}, .Style = kOverlapped, .ExStyle = 0,                .HasMenu = true,  .Dpi = 96},
    {.Client = {640, 480}, .Style = kOverlapped, .ExStyle = 0,                .HasMenu = true,  .Dpi = 144},
    {.Client = {640, 480}, .Style = kOverlapped, .ExStyle = WS_EX_CLIENTEDGE, .HasMenu = false, .Dpi = 96},
    {.Client = {640, 480}, .Style = kOverlapped, .ExStyle = WS_EX_CLIENTEDGE, .HasMenu = false, .Dpi = 192},
    {.Client = {319, 200}, .Style = kFixed,      .ExStyle = WS_EX_APPWINDOW,  .HasMenu = false, .Dpi = 96},
    {.Client = {319, 200}, .Style = kFixed,      .ExStyle = WS_EX_APPWINDOW,  .HasMenu = false, .Dpi = 144},
    {.Client = {640, 480}, .Style = WS_POPUP,    .ExStyle = WS_EX_APPWINDOW,  .HasMenu = false, .Dpi = 192},
};
// clang-format on

TEST(FrameSizeForClient, IsTheSystemsFrameAtEachDpi) {
  for (const TFrameCase& Case : kFrameCases) {
    SCOPED_TRACE(Describe(Case));
    const SIZE Expected = SystemFrameSize(Case);
    const SIZE Got = FrameSize(Case);
    EXPECT_EQ(Got.cx, Expected.cx);
    EXPECT_EQ(Got.cy, Expected.cy);
  }
}

// What the table relies on to tell a faulty helper from a good one: each of
// the DPI, the menu bar and the extended style changes the frame.
TEST(FrameSizeForClient, DpiMenuAndExtendedStyleEachChangeTheFrame) {
  const TFrameCase Plain = {.Client = {640, 480}, .Style = kOverlapped, .Dpi = 96};
  TFrameCase Scaled = Plain, WithMenu = Plain, WithEdge = Plain;
  Scaled.Dpi = 144;
  WithMenu.HasMenu = true;
  WithEdge.ExStyle = WS_EX_CLIENTEDGE;
  EXPECT_GT(FrameSize(Scaled).cy, FrameSize(Plain).cy);
  EXPECT_GT(FrameSize(WithMenu).cy, FrameSize(Plain).cy);
  EXPECT_GT(FrameSize(WithEdge).cx, FrameSize(Plain).cx);
}

TEST(FrameSizeForClient, APopupWithoutMenuIsItsClientArea) {
  const TFrameCase Popup = {.Client = {640, 480}, .Style = WS_POPUP, .Dpi = 144};
  EXPECT_EQ(FrameSize(Popup).cx, 640);
  EXPECT_EQ(FrameSize(Popup).cy, 480);
}

UINT ScreenDpi() {
  const HDC Screen = GetDC(nullptr);
  const int Dpi = GetDeviceCaps(Screen, LOGPIXELSX);
  ReleaseDC(nullptr, Screen);
  return static_cast<UINT>(Dpi);
}

TEST(WindowDpi, IsWhatTheSystemSaysOfTheWindow) {
  const TTestWindow Window;
  EXPECT_EQ(WindowDpi(Window.Handle()), GetDpiForWindow(Window.Handle()));
}

// The system knows no DPI of a handle that is no window: the screen's is the guess.
TEST(WindowDpi, OfNoWindowIsTheScreens) {
  ASSERT_EQ(GetDpiForWindow(nullptr), 0u);
  EXPECT_EQ(WindowDpi(nullptr), ScreenDpi());
}

}  // namespace
