#include "gfx/client_size.h"

#include "gfx/win32_bool.h"
#include "platform/window/window_frame.h"

void SetClientSize(HWND Window, std::int32_t Width, std::int32_t Height) {
  WINDOWINFO Info{};
  Info.cbSize = sizeof(Info);
  if (!GetWindowInfo(Window, &Info)) return;

  // The frame at the window's own DPI: on a scaled monitor a DPI-aware
  // program's frame is larger than the system DPI's.
  const auto Frame = FrameSizeForClient({Width, Height}, Info.dwStyle, Info.dwExStyle,
                                        MenuBarOf(Window), WindowDpi(Window));
  if (!Frame) return;

  MoveWindow(Window, Info.rcWindow.left, Info.rcWindow.top, Frame->cx, Frame->cy, kWin32True);
}
