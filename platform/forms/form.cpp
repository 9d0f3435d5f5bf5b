#include "platform/forms/form.h"

#include "platform/forms/exception_report.h"

namespace {

constexpr wchar_t kFormWindowClass[] = L"CarouselForm";
// The system's standard arrow cursor and application icon (IDC_ARROW, IDI_APPLICATION).
constexpr WORD kArrowCursor = 32512;
constexpr WORD kApplicationIcon = 32512;
// A system colour: its index in the low byte.
constexpr TColor kSystemColourIndex = 0xFFu;
constexpr TColor kRgbBits = 0x00FFFFFFu;

void RegisterFormWindowClass(WNDPROC Proc) {
  static const bool Registered = [Proc] {
    WNDCLASSEXW WindowClass{};
    WindowClass.cbSize = sizeof(WindowClass);
    WindowClass.style = CS_DBLCLKS;
    WindowClass.lpfnWndProc = Proc;
    WindowClass.hInstance = GetModuleHandleW(nullptr);
    WindowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(kArrowCursor));
    WindowClass.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(kApplicationIcon));
    WindowClass.lpszClassName = kFormWindowClass;
    return RegisterClassExW(&WindowClass) != 0;
  }();
  (void)Registered;
}

HBRUSH BrushFor(TColor Color, bool& Owned) {
  Owned = (Color & clSystemColor) != clSystemColor;
  if (!Owned) return GetSysColorBrush(static_cast<int>(Color & kSystemColourIndex));
  return CreateSolidBrush(Color & kRgbBits);
}

TShiftState CurrentShiftState() {
  TShiftState State = 0;
  if (GetKeyState(VK_SHIFT) < 0) State |= static_cast<std::uint8_t>(TShiftKey::Shift);
  if (GetKeyState(VK_MENU) < 0) State |= static_cast<std::uint8_t>(TShiftKey::Alt);
  if (GetKeyState(VK_CONTROL) < 0) State |= static_cast<std::uint8_t>(TShiftKey::Ctrl);
  return State;
}

}  // namespace

TForm::TForm(const TFormProperties& Properties) : FProperties(Properties) {
  RegisterFormWindowClass(&TForm::WindowProc);
  bool Owned = false;
  FBrush = BrushFor(FProperties.Color, Owned);
  if (!Owned) FBrush = nullptr;
  FHandle = CreateWindowExW(0, kFormWindowClass, FProperties.Caption.c_str(), WS_OVERLAPPEDWINDOW,
                            FProperties.Left, FProperties.Top, FProperties.Width,
                            FProperties.Height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
}

TForm::~TForm() {
  DestroyWindowAndComponents();
  if (FBrush) DeleteObject(FBrush);
}

void TForm::Show() {
  Guard([this] {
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
  if (FEndRun) {
    FEndRun();
  } else {
    ShowWindow(FHandle, SW_HIDE);
  }
}

void TForm::MakeMainForm(std::function<void()> EndRun) { FEndRun = std::move(EndRun); }

void TForm::BeforeDestruction() {
  if (FDestroying) return;
  FDestroying = true;
  if (FHandle) ShowWindow(FHandle, SW_HIDE);
  Guard([this] {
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
  WORD Key = static_cast<WORD>(VirtualKey);
  const TShiftState Shift = CurrentShiftState();
  Guard([&] {
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
  });
}

void TForm::EraseBackground(HDC DC) const {
  RECT Client;
  GetClientRect(FHandle, &Client);
  const HBRUSH Brush =
      FBrush ? FBrush : GetSysColorBrush(static_cast<int>(FProperties.Color & kSystemColourIndex));
  FillRect(DC, &Client, Brush);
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
    const auto* CreateParams = reinterpret_cast<const CREATESTRUCTW*>(LParam);
    auto* Form = static_cast<TForm*>(CreateParams->lpCreateParams);
    Form->FHandle = Window;
    SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Form));
  }
  auto* Form = reinterpret_cast<TForm*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
  if (!Form) return DefWindowProcW(Window, Message, WParam, LParam);
  return Form->HandleMessage(Message, WParam, LParam);
}
