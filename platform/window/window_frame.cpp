#include "platform/window/window_frame.h"

#include "platform/window/rect_size.h"

namespace {

using TGetDpiForWindow = UINT(WINAPI*)(HWND Window);
using TAdjustWindowRectExForDpi = BOOL(WINAPI*)(RECT* Rect, DWORD Style, BOOL Menu, DWORD ExStyle,
                                                UINT Dpi);

// Windows before 10 1607 lacks these, so they are looked up rather than
// imported: an import would stop the program from starting there.
struct TDpiFunctions {
  TGetDpiForWindow GetDpiForWindow;
  TAdjustWindowRectExForDpi AdjustWindowRectExForDpi;
};

template <class TFunction>
TFunction User32Function(const char* Name) {
  const HMODULE User32 = GetModuleHandleW(L"user32.dll");
  if (!User32) return nullptr;
  // The step through void* keeps compilers from warning about a cast between unlike function
  // types. A name user32 does not export gives null, which callers test for.
  return reinterpret_cast<TFunction>(reinterpret_cast<void*>(GetProcAddress(User32, Name)));
}

const TDpiFunctions& DpiFunctions() {
  static const TDpiFunctions Functions = {
      .GetDpiForWindow = User32Function<TGetDpiForWindow>("GetDpiForWindow"),
      .AdjustWindowRectExForDpi =
          User32Function<TAdjustWindowRectExForDpi>("AdjustWindowRectExForDpi"),
  };
  return Functions;
}

UINT ScreenDpi() {
  const HDC Screen = GetDC(nullptr);
  if (!Screen) return USER_DEFAULT_SCREEN_DPI;
  const int Dpi = GetDeviceCaps(Screen, LOGPIXELSX);
  ReleaseDC(nullptr, Screen);
  return static_cast<UINT>(Dpi);
}

}  // namespace

UINT WindowDpi(HWND Window) {
  if (const auto GetDpi = DpiFunctions().GetDpiForWindow) {
    // 0 for a handle that is no window: the screen's DPI is the best guess then.
    if (const UINT Dpi = GetDpi(Window)) return Dpi;
  }
  return ScreenDpi();
}

TMenuBar MenuBarOf(HWND Window) {
  return GetMenu(Window) != nullptr ? TMenuBar::Present : TMenuBar::None;
}

std::optional<RECT> FrameAroundClient(SIZE Client, DWORD Style, DWORD ExStyle, TMenuBar MenuBar,
                                      UINT Dpi) {
  RECT Frame{0, 0, Client.cx, Client.cy};
  const BOOL Menu = MenuBar == TMenuBar::Present ? TRUE : FALSE;
  const auto AdjustForDpi = DpiFunctions().AdjustWindowRectExForDpi;
  const BOOL Adjusted = AdjustForDpi ? AdjustForDpi(&Frame, Style, Menu, ExStyle, Dpi)
                                     : AdjustWindowRectEx(&Frame, Style, Menu, ExStyle);
  if (!Adjusted) return std::nullopt;
  return Frame;
}

std::optional<SIZE> FrameSizeForClient(SIZE Client, DWORD Style, DWORD ExStyle, TMenuBar MenuBar,
                                       UINT Dpi) {
  const auto Frame = FrameAroundClient(Client, Style, ExStyle, MenuBar, Dpi);
  if (!Frame) return std::nullopt;
  return SizeOf(*Frame);
}
