#include "platform/forms/form.h"

#include "platform/forms/application.h"

namespace {

constexpr wchar_t kFormWindowClass[] = L"CarouselForm";

void RegisterFormWindowClass(WNDPROC Proc) {
  static const bool registered = [Proc] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wc.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));      // IDI_APPLICATION
    wc.lpszClassName = kFormWindowClass;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
}

HBRUSH BrushFor(TColor Color, bool& Owned) {
  Owned = (Color & clSystemColor) != clSystemColor;
  if (!Owned) return GetSysColorBrush(static_cast<int>(Color & 0xFFu));
  return CreateSolidBrush(Color & 0x00FFFFFFu);
}

TShiftState CurrentShiftState() {
  TShiftState state = 0;
  if (GetKeyState(VK_SHIFT) < 0) state |= static_cast<std::uint8_t>(TShiftKey::Shift);
  if (GetKeyState(VK_MENU) < 0) state |= static_cast<std::uint8_t>(TShiftKey::Alt);
  if (GetKeyState(VK_CONTROL) < 0) state |= static_cast<std::uint8_t>(TShiftKey::Ctrl);
  return state;
}

}  // namespace

TForm::TForm(const TFormProperties& Properties) : FProperties(Properties) {
  RegisterFormWindowClass(&TForm::WindowProc);
  bool owned = false;
  FBrush = BrushFor(FProperties.Color, owned);
  if (!owned) FBrush = nullptr;
  FHandle = CreateWindowExW(0, kFormWindowClass, FProperties.Caption.c_str(), WS_OVERLAPPEDWINDOW,
                            FProperties.Left, FProperties.Top, FProperties.Width,
                            FProperties.Height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
}

TForm::~TForm() {
  DestroyWindowAndComponents();
  if (FBrush) DeleteObject(FBrush);
}

void TForm::Show() {
  Application->Guard([this] {
    if (OnShow) OnShow(this);
  });
  ShowWindow(FHandle, SW_SHOWNORMAL);
  UpdateWindow(FHandle);
  TakeKeyboard();
}

void TForm::TakeKeyboard() {
  // A window the show handler already made visible without activating it (a
  // full-screen Direct3D device may show its window so) is left inactive by
  // ShowWindow, and its key events would go to whichever window has the focus.
  if (GetForegroundWindow() != FHandle) SetForegroundWindow(FHandle);
  if (GetActiveWindow() != FHandle) SetActiveWindow(FHandle);
  if (GetFocus() != FHandle) SetFocus(FHandle);
}

void TForm::Close() {
  if (Application->MainForm() == this) {
    Application->Terminate();
  } else {
    ShowWindow(FHandle, SW_HIDE);
  }
}

void TForm::BeforeDestruction() {
  if (FDestroying) return;
  FDestroying = true;
  if (FHandle) ShowWindow(FHandle, SW_HIDE);
  Application->Guard([this] {
    if (OnDestroy) OnDestroy(this);
  });
  DestroyWindowAndComponents();
}

void TForm::DestroyWindowAndComponents() {
  FComponents.clear();
  if (FHandle) {
    SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
    DestroyWindow(FHandle);
    FHandle = nullptr;
  }
}

void TForm::KeyUp(WPARAM VirtualKey) {
  WORD key = static_cast<WORD>(VirtualKey);
  const TShiftState shift = CurrentShiftState();
  Application->Guard([&] {
    if (OnKeyUp) OnKeyUp(this, key, shift);
  });
}

void TForm::EraseBackground(HDC DC) const {
  RECT client;
  GetClientRect(FHandle, &client);
  const HBRUSH brush =
      FBrush ? FBrush : GetSysColorBrush(static_cast<int>(FProperties.Color & 0xFFu));
  FillRect(DC, &client, brush);
}

LRESULT TForm::HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam) {
  switch (Message) {
    case WM_KEYUP: KeyUp(WParam); return 0;
    case WM_SYSKEYUP: KeyUp(WParam); break;  // Alt combinations still reach the system
    case WM_CLOSE: Close(); return 0;
    case WM_ERASEBKGND: EraseBackground(reinterpret_cast<HDC>(WParam)); return 1;
    default: break;
  }
  return DefWindowProcW(FHandle, Message, WParam, LParam);
}

LRESULT CALLBACK TForm::WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(LParam);
    auto* form = static_cast<TForm*>(create->lpCreateParams);
    form->FHandle = Window;
    SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<TForm*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
  if (!form) return DefWindowProcW(Window, Message, WParam, LParam);
  return form->HandleMessage(Message, WParam, LParam);
}
