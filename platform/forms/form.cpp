#include "platform/forms/form.h"

#include <utility>

#include "platform/forms/exception_report.h"
#include "platform/forms/form_styles.h"

namespace {

// The system's standard arrow cursor (IDC_ARROW).
constexpr WORD kArrowCursor = 32512;

constexpr TWindowClass kFormWindowClass = {
    .Name = L"CarouselForm",
    .Purpose = "a form",
    .Style = CS_DBLCLKS,
    .Cursor = kArrowCursor,
    .ProgramIcon = true,
};

// A system colour: its index in the low byte.
constexpr TColor kSystemColourIndex = 0xFFu;
constexpr TColor kRgbBits = 0x00FFFFFFu;

bool IsSystemColor(TColor Color) { return (Color & clSystemColor) == clSystemColor; }

HBRUSH SystemBrush(TColor Color) {
  return GetSysColorBrush(static_cast<int>(Color & kSystemColourIndex));
}

}  // namespace

TForm::TForm(const TFormProperties& Properties)
    : FProperties(Properties), FBorderStyle(Properties.BorderStyle) {
  if (!IsSystemColor(FProperties.Color)) {
    FBrush.reset(CreateSolidBrush(FProperties.Color & kRgbBits));
  }
  FHandle = CreateBoundWindow(kFormWindowClass,
                              {.Caption = FProperties.Caption.c_str(),
                               .Style = FormStyle(FBorderStyle),
                               .ExStyle = kFormExStyle,
                               .Left = FProperties.Left,
                               .Top = FProperties.Top,
                               .Width = FProperties.Width,
                               .Height = FProperties.Height},
                              *this);
}

TForm::~TForm() { DestroyWindowAndComponents(); }

void TForm::Show() {
  FClosed = false;
  Guard([this] {
    if (OnShow) OnShow(this);
  });
  if (FClosed) {
    // Closed by its own show handler: never shown, and hidden again should a
    // full-screen Direct3D runtime have shown it meanwhile.
    ShowWindow(FHandle, SW_HIDE);
    return;
  }
  ShowWindow(FHandle, SW_SHOWNORMAL);
  UpdateWindow(FHandle);
  TakeKeyboard();
  FShown = true;
}

void TForm::EnsureShown() {
  if (!FShown || IsIconic(FHandle)) return;
  // ShowWindow, not the style bit alone: it also draws the frame again.
  if (!IsWindowVisible(FHandle)) ShowWindow(FHandle, SW_SHOW);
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

bool TForm::TookKeyDownSinceAsked(WPARAM VirtualKey) {
  if (VirtualKey >= FKeyDownsSinceAsked.size()) return false;
  const bool Took = FKeyDownsSinceAsked.test(VirtualKey);
  FKeyDownsSinceAsked.reset(VirtualKey);
  return Took;
}

void TForm::Close() {
  FClosed = true;
  FShown = false;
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
  FShown = false;
  if (FHandle) ShowWindow(FHandle, SW_HIDE);
  Guard([this] {
    if (OnDestroy) OnDestroy(this);
  });
  DestroyWindowAndComponents();
}

// The window first, then the components the form owns (its timer): they live
// as long as the window does.
void TForm::DestroyWindowAndComponents() {
  if (FHandle) {
    DestroyBoundWindow(FHandle);
    FHandle = nullptr;
  }
  FComponents.clear();
}

void TForm::RaiseDisplayChange() {
  Guard([this] {
    if (OnDisplayChange) OnDisplayChange(this);
  });
}

void TForm::RaiseMove() {
  Guard([this] {
    if (OnMove) OnMove(this);
  });
}

void TForm::EraseBackground(HWND Window, HDC DC) const {
  RECT Client;
  GetClientRect(Window, &Client);
  FillRect(DC, &Client, FBrush ? FBrush.get() : SystemBrush(FProperties.Color));
}

LRESULT TForm::HandleMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  switch (Message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return KeyDown(Window, Message, WParam, LParam);
    case WM_SYSCHAR:
      if (IsCharOfTakenSysKey(LParam)) return 0;
      break;
    case WM_KEYUP: KeyUp(WParam); return 0;
    case WM_SYSKEYUP: KeyUp(WParam); break;  // Alt combinations still reach the system
    case WM_SYSCOMMAND:
      if (RefusesSysCommand(WParam)) return 0;
      break;
    case WM_NCHITTEST: return HitTest(Window, LParam);
    case WM_MOVE: RaiseMove(); break;
    case WM_DPICHANGED:
      KeepClientSizeAtDpi(Window, HIWORD(WParam), *reinterpret_cast<const RECT*>(LParam));
      return 0;
    case WM_ENTERSIZEMOVE: FInMoveOrSize = true; break;
    case WM_EXITSIZEMOVE: FInMoveOrSize = false; break;
    case WM_DISPLAYCHANGE: RaiseDisplayChange(); break;
    case WM_SETTINGCHANGE:
      if (WParam == SPI_SETWORKAREA) RaiseDisplayChange();
      break;
    case WM_CLOSE: Close(); return 0;
    case WM_ERASEBKGND: EraseBackground(Window, reinterpret_cast<HDC>(WParam)); return 1;
    default: break;
  }
  return DefWindowProcW(Window, Message, WParam, LParam);
}
