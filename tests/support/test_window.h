// A test window of 300 x 200 at (40, 30), destroyed with the object: by
// default a plain overlapped one, shown, without a menu bar; or of the
// styles, menu bar and visibility a case asks for.
#pragma once

#include <windows.h>

#include "tests/support/message_pump.h"

// A window's outer rectangle on the screen.
inline RECT WindowRectOf(HWND Window) {
  RECT Rect{};
  GetWindowRect(Window, &Rect);
  return Rect;
}

struct TTestWindowLook {
  DWORD Style = WS_OVERLAPPEDWINDOW;
  DWORD ExStyle = 0;
  bool WithMenu = false;
  bool Shown = true;
};

class TTestWindow {
 public:
  static constexpr int kLeft = 40, kTop = 30, kWidth = 300, kHeight = 200;

  explicit TTestWindow(bool WithMenu = false)
      : TTestWindow(TTestWindowLook{.WithMenu = WithMenu}) {}
  explicit TTestWindow(const TTestWindowLook& Look) {
    static const ATOM Registered = RegisterOnce();
    (void)Registered;
    HMENU Menu = nullptr;
    if (Look.WithMenu) {
      Menu = CreateMenu();
      AppendMenuW(Menu, MF_STRING, 1, L"File");
    }
    FHandle = CreateWindowExW(Look.ExStyle, kClassName, L"carousel test", Look.Style, kLeft, kTop,
                              kWidth, kHeight, nullptr, Menu, GetModuleHandleW(nullptr), nullptr);
    if (Look.Shown) ShowWindow(FHandle, SW_SHOWNORMAL);
    DrainMessages();
  }
  ~TTestWindow() {
    DestroyWindow(FHandle);  // takes its menu with it
    DrainMessages();
  }
  TTestWindow(const TTestWindow&) = delete;
  TTestWindow& operator=(const TTestWindow&) = delete;

  HWND Handle() const { return FHandle; }
  RECT WindowRect() const { return WindowRectOf(FHandle); }
  RECT ClientRect() const {
    RECT Rect{};
    GetClientRect(FHandle, &Rect);
    return Rect;
  }

 private:
  static constexpr wchar_t kClassName[] = L"CarouselTestWindow";

  // A window with a 640 x 480 client area does not fit a 640 x 480 desktop:
  // lift the desktop's limit on the frame so that the set-up's own size shows.
  static LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    if (Message == WM_GETMINMAXINFO) {
      reinterpret_cast<MINMAXINFO*>(LParam)->ptMaxTrackSize = {4096, 4096};
      return 0;
    }
    return DefWindowProcW(Window, Message, WParam, LParam);
  }
  static ATOM RegisterOnce() {
    WNDCLASSW Class{};
    Class.lpfnWndProc = WindowProc;
    Class.hInstance = GetModuleHandleW(nullptr);
    Class.hCursor = LoadCursor(nullptr, IDC_ARROW);
    Class.lpszClassName = kClassName;
    return RegisterClassW(&Class);
  }

  HWND FHandle = nullptr;
};
