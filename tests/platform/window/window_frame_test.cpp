// The frame around a client area at a DPI, judged by the client area a window
// gets from it, and a window's DPI, as the system itself answers it.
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
  TMenuBar MenuBar = TMenuBar::None;
  UINT Dpi = USER_DEFAULT_SCREEN_DPI;
};

std::string Describe(const TFrameCase& Case) {
  std::ostringstream Text;
  Text << Case.Client.cx << " x " << Case.Client.cy << ", style 0x" << std::hex << Case.Style
       << ", extended 0x" << Case.ExStyle << (Case.MenuBar == TMenuBar::Present ? ", menu" : "")
       << std::dec << ", at " << Case.Dpi << " DPI";
  return Text.str();
}

SIZE FrameSize(const TFrameCase& Case) {
  const std::optional<SIZE> Size =
      FrameSizeForClient(Case.Client, Case.Style, Case.ExStyle, Case.MenuBar, Case.Dpi);
  EXPECT_TRUE(Size.has_value());
  return Size.value_or(SIZE{-1, -1});
}

// A hidden window of a case's style, extended style and menu bar.
TTestWindowLook LookOf(const TFrameCase& Case) {
  return {.Style = Case.Style,
          .ExStyle = Case.ExStyle,
          .WithMenu = Case.MenuBar == TMenuBar::Present,
          .Shown = false};
}

// The client area the system makes of an outer size.
SIZE ClientSizeAtOuterSize(HWND Window, SIZE Outer) {
  SetWindowPos(Window, nullptr, 0, 0, Outer.cx, Outer.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT Client{};
  GetClientRect(Window, &Client);
  return {Client.right - Client.left, Client.bottom - Client.top};
}

// clang-format off
const TFrameCase kWindowCases[] = {
    {.Client = {640, 480}, .Style = kOverlapped, .ExStyle = 0,                .MenuBar = TMenuBar::None},
    {.Client = {640, 480}, .Style = kOverlapped, .ExStyle = 0,                .MenuBar = TMenuBar::Present},
    {.Client = {640, 480}, .Style = kOverlapped, .ExStyle = WS_EX_CLIENTEDGE, .MenuBar = TMenuBar::None},
    {.Client = {319, 200}, .Style = kFixed,      .ExStyle = WS_EX_APPWINDOW,  .MenuBar = TMenuBar::None},
    {.Client = {640, 480}, .Style = kFixed,      .ExStyle = WS_EX_APPWINDOW,  .MenuBar = TMenuBar::None},
    {.Client = {640, 480}, .Style = WS_POPUP,    .ExStyle = WS_EX_APPWINDOW,  .MenuBar = TMenuBar::None},
};
// clang-format on

// The effect that counts: a window sized by the result, at its own DPI, has
// the client area asked for.
TEST(FrameSizeForClient, GivesAWindowTheClientAreaAskedFor) {
  for (TFrameCase Case : kWindowCases) {
    const TTestWindow Window(LookOf(Case));
    ASSERT_NE(Window.Handle(), nullptr);
    Case.Dpi = WindowDpi(Window.Handle());
    SCOPED_TRACE(Describe(Case));
    const SIZE Client = ClientSizeAtOuterSize(Window.Handle(), FrameSize(Case));
    EXPECT_EQ(Client.cx, Case.Client.cx);
    EXPECT_EQ(Client.cy, Case.Client.cy);
  }
}

struct TScaledFrameCase {
  TFrameCase Case;
  SIZE Frame;
};

// No window of this process is at these DPIs: the sizes the system's metrics
// give there (Wine's default theme), as measured.
// clang-format off
const TScaledFrameCase kScaledCases[] = {
    {{.Client = {640, 480}, .Style = kOverlapped, .ExStyle = 0,                .MenuBar = TMenuBar::None,    .Dpi = 144}, {650, 518}},
    {{.Client = {640, 480}, .Style = kOverlapped, .ExStyle = 0,                .MenuBar = TMenuBar::None,    .Dpi = 192}, {650, 527}},
    {{.Client = {640, 480}, .Style = kOverlapped, .ExStyle = 0,                .MenuBar = TMenuBar::Present, .Dpi = 144}, {650, 546}},
    {{.Client = {640, 480}, .Style = kOverlapped, .ExStyle = WS_EX_CLIENTEDGE, .MenuBar = TMenuBar::None,    .Dpi = 192}, {654, 531}},
    {{.Client = {319, 200}, .Style = kFixed,      .ExStyle = WS_EX_APPWINDOW,  .MenuBar = TMenuBar::None,    .Dpi = 144}, {325, 234}},
    {{.Client = {640, 480}, .Style = kFixed,      .ExStyle = WS_EX_APPWINDOW,  .MenuBar = TMenuBar::None,    .Dpi = 192}, {646, 523}},
    {{.Client = {640, 480}, .Style = WS_POPUP,    .ExStyle = WS_EX_APPWINDOW,  .MenuBar = TMenuBar::None,    .Dpi = 192}, {640, 480}},
};
// clang-format on

TEST(FrameSizeForClient, IsTheFrameOfTheDpiAskedFor) {
  for (const TScaledFrameCase& Scaled : kScaledCases) {
    SCOPED_TRACE(Describe(Scaled.Case));
    const SIZE Got = FrameSize(Scaled.Case);
    EXPECT_EQ(Got.cx, Scaled.Frame.cx);
    EXPECT_EQ(Got.cy, Scaled.Frame.cy);
  }
}

// What the table relies on to tell a faulty helper from a good one: each of
// the DPI, the menu bar and the extended style changes the frame.
TEST(FrameSizeForClient, DpiMenuAndExtendedStyleEachChangeTheFrame) {
  const TFrameCase Plain = {.Client = {640, 480}, .Style = kOverlapped, .Dpi = 96};
  TFrameCase Scaled = Plain, WithMenu = Plain, WithEdge = Plain;
  Scaled.Dpi = 144;
  WithMenu.MenuBar = TMenuBar::Present;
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
