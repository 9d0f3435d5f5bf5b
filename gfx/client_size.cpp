#include "gfx/client_size.h"

#include "gfx/win32_bool.h"

void SetClientSize(HWND Window, std::int32_t Width, std::int32_t Height) {
  WINDOWINFO info{};
  info.cbSize = sizeof(info);
  if (!GetWindowInfo(Window, &info)) return;

  const BOOL hasMenu = GetMenu(Window) != nullptr ? kWin32True : FALSE;
  RECT frame{0, 0, Width, Height};
  if (!AdjustWindowRect(&frame, info.dwStyle, hasMenu)) return;

  MoveWindow(Window, info.rcWindow.left, info.rcWindow.top, frame.right - frame.left,
             frame.bottom - frame.top, kWin32True);
}
