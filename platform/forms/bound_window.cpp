/*
 * Creates windows whose messages go to a TMessageTarget. The target's address travels as the last
 * argument of CreateWindowExW, arrives with WM_NCCREATE, and is kept in the window's GWLP_USERDATA
 * slot, where the window procedure looks it up for each message. The target must stay alive until
 * DestroyBoundWindow, which empties the slot before destroying.
 */
#include "platform/forms/bound_window.h"

#include <stdexcept>
#include <string>

#include "platform/forms/program_icon.h"

namespace {

TMessageTarget* TargetOf(HWND Window) {
  return reinterpret_cast<TMessageTarget*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
}

void Bind(HWND Window, TMessageTarget* Target) {
  SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Target));
}

LRESULT CALLBACK BoundWindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message == WM_NCCREATE) {
    const auto* Create = reinterpret_cast<const CREATESTRUCTW*>(LParam);
    Bind(Window, static_cast<TMessageTarget*>(Create->lpCreateParams));
  }
  // Null for messages sent before WM_NCCREATE, such as WM_GETMINMAXINFO, and for those
  // DestroyWindow sends once the slot is emptied; both get default handling.
  TMessageTarget* Target = TargetOf(Window);
  if (!Target) return DefWindowProcW(Window, Message, WParam, LParam);
  return Target->HandleMessage(Window, Message, WParam, LParam);
}

// A class registered before, by this or an earlier window, is kept.
void Register(const TWindowClass& Class) {
  WNDCLASSEXW WindowClass{};
  WindowClass.cbSize = sizeof(WindowClass);
  const HINSTANCE Instance = GetModuleHandleW(nullptr);
  // Classes are matched by name alone: a second TWindowClass with the same name but another style,
  // cursor or icon gets the first one's.
  if (GetClassInfoExW(Instance, Class.Name, &WindowClass)) return;
  WindowClass.style = Class.Style;
  WindowClass.lpfnWndProc = &BoundWindowProc;
  WindowClass.hInstance = Instance;
  if (Class.Cursor) WindowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(Class.Cursor));
  if (Class.ProgramIcon) {
    const TProgramIcons Icons = LoadProgramIcons(Instance);
    WindowClass.hIcon = Icons.Large;
    WindowClass.hIconSm = Icons.Small;
  }
  WindowClass.lpszClassName = Class.Name;
  RegisterClassExW(&WindowClass);  // a refusal shows as the window's failure
}

[[noreturn]] void RaiseCannotCreate(const TWindowClass& Class, DWORD Error) {
  std::string Message = std::string("Cannot create the window of ") + Class.Purpose;
  if (Error != 0) Message += " (system error " + std::to_string(Error) + ")";
  throw std::runtime_error(Message);
}

}  // namespace

HWND CreateBoundWindow(const TWindowClass& Class, const TWindowLayout& Layout,
                       TMessageTarget& Target) {
  Register(Class);
  // Cleared so that a failure which sets no error leaves 0, and the exception text then omits the
  // number instead of quoting a stale one.
  SetLastError(0);
  const HWND Window = CreateWindowExW(Layout.ExStyle, Class.Name, Layout.Caption, Layout.Style,
                                      Layout.Left, Layout.Top, Layout.Width, Layout.Height,
                                      Layout.Parent, nullptr, GetModuleHandleW(nullptr), &Target);
  if (!Window) RaiseCannotCreate(Class, GetLastError());
  return Window;
}

void DestroyBoundWindow(HWND Window) {
  Bind(Window, nullptr);
  DestroyWindow(Window);
}
