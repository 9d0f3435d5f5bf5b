#include "gfx/client_size.h"

#include "gfx/win32_bool.h"

void SetClientSize(HWND Window, std::int32_t Width, std::int32_t Height) {
  WINDOWINFO Info{};
  Info.cbSize = sizeof(Info);
  if (!GetWindowInfo(Window, &Info)) return;

  const BOOL HasMenu = GetMenu(Window) != nullptr ? kWin32True : FALSE;
  RECT Frame{0, 0, Width, Height};
  if (!AdjustWindowRect(&Frame, Info.dwStyle, HasMenu)) return;

  MoveWindow(Window, Info.rcWindow.left, Info.rcWindow.top, Frame.right - Frame.left,
             Frame.bottom - Frame.top, kWin32True);
}
