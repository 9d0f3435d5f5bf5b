#include "platform/window/client_on_screen.h"

RECT ClientOnScreen(HWND Window) {
  RECT Client{};
  GetClientRect(Window, &Client);
  POINT Origin{0, 0};
  ClientToScreen(Window, &Origin);
  return {Origin.x, Origin.y, Origin.x + Client.right, Origin.y + Client.bottom};
}
