// What a form's border decides: its window styles, the sizing a fixed frame
// refuses, and the frame around the same client area at a new DPI.
#include "platform/forms/form.h"
#include "platform/forms/form_styles.h"
#include "platform/window/rect_size.h"
#include "platform/window/window_frame.h"

namespace {

// The style bits that are the window's state rather than its frame.
constexpr LONG_PTR kWindowStateBits = WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE;
// A system command without its low four bits, where the system says which
// part of the window it came from.
constexpr WPARAM kSysCommandKind = 0xFFF0;

}  // namespace

void TForm::SetBorderStyle(TFormBorderStyle Style, TFrameless Frameless) {
  FBorderStyle = Style;
  FFrameless = Style == bsNone ? Frameless : TFrameless::Fixed;
  const LONG_PTR State = GetWindowLongPtrW(FHandle, GWL_STYLE) & kWindowStateBits;
  SetWindowLongPtrW(FHandle, GWL_STYLE,
                    static_cast<LONG_PTR>(FormStyle(Style, FFrameless)) | State);
  SetWindowLongPtrW(FHandle, GWL_EXSTYLE, kFormExStyle);
  // The frame changes only when the window is told; topmost goes with the style.
  SetWindowPos(FHandle, HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

std::optional<RECT> TForm::FrameAround(TFormBorderStyle Style, SIZE Client) const {
  return FrameAroundClient(Client, FormStyle(Style), kFormExStyle, TMenuBar::None,
                           WindowDpi(FHandle));
}

// A caption double click, Win+Up and keyboard sizing all come as these.
bool TForm::RefusesSysCommand(WPARAM Command) const {
  if (FBorderStyle == bsSizeable) return false;
  const WPARAM Kind = Command & kSysCommandKind;
  return Kind == SC_MAXIMIZE || Kind == SC_SIZE;
}

// A movable window without a frame is dragged by any point of it, as by a
// caption.
LRESULT TForm::HitTest(HWND Window, LPARAM Point) const {
  const LRESULT Hit = DefWindowProcW(Window, WM_NCHITTEST, 0, Point);
  if (Hit == HTCLIENT && FBorderStyle == bsNone && FFrameless == TFrameless::Movable)
    return HTCAPTION;
  return Hit;
}

// The client area keeps its size in pixels on a screen of another DPI; the
// frame around it takes that DPI's size.
void TForm::KeepClientSizeAtDpi(HWND Window, UINT Dpi, const RECT& Suggested) {
  RECT Client{};
  GetClientRect(Window, &Client);
  const auto Style = static_cast<DWORD>(GetWindowLongPtrW(Window, GWL_STYLE));
  const auto ExStyle = static_cast<DWORD>(GetWindowLongPtrW(Window, GWL_EXSTYLE));
  const SIZE Outer = FrameSizeForClient(SizeOf(Client), Style, ExStyle, MenuBarOf(Window), Dpi)
                         .value_or(SizeOf(Suggested));
  SetWindowPos(Window, nullptr, Suggested.left, Suggested.top, Outer.cx, Outer.cy,
               SWP_NOZORDER | SWP_NOACTIVATE);
}
