#include "app/carousel_window.h"

#include <algorithm>

#include "app/window_placement.h"
#include "platform/window/client_on_screen.h"
#include "platform/window/rect_size.h"

namespace {

// The system keeps the rectangle a minimised window is restored to in
// workspace coordinates: the screen's, less where the primary monitor's work
// area begins (a taskbar at the top or the left).
POINT WorkspaceOrigin(const TMonitors& Monitors) {
  const auto Primary = std::find_if(Monitors.begin(), Monitors.end(),
                                    [](const TMonitor& Monitor) { return Monitor.Primary; });
  if (Primary == Monitors.end()) return {0, 0};
  return {Primary->WorkArea.left - Primary->Area.left, Primary->WorkArea.top - Primary->Area.top};
}

RECT Shifted(const RECT& Rect, POINT By) {
  return {Rect.left + By.x, Rect.top + By.y, Rect.right + By.x, Rect.bottom + By.y};
}

std::optional<WINDOWPLACEMENT> PlacementOf(HWND Window) {
  WINDOWPLACEMENT Placement{};
  Placement.length = sizeof(Placement);
  if (!GetWindowPlacement(Window, &Placement)) return std::nullopt;
  return Placement;
}

// The window's rectangle on the screen; for a minimised one, where it will
// be restored to.
std::optional<RECT> RestoredRect(HWND Window, const TMonitors& Monitors) {
  if (IsIconic(Window)) {
    const auto Placement = PlacementOf(Window);
    if (!Placement) return std::nullopt;
    return Shifted(Placement->rcNormalPosition, WorkspaceOrigin(Monitors));
  }
  RECT Rect{};
  if (!GetWindowRect(Window, &Rect)) return std::nullopt;
  return Rect;
}

// A minimised window stays so, and is restored to Rect.
void MoveTo(HWND Window, const RECT& Rect, const TMonitors& Monitors) {
  if (!IsIconic(Window)) {
    SetWindowPos(Window, nullptr, Rect.left, Rect.top, Rect.right - Rect.left,
                 Rect.bottom - Rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  auto Placement = PlacementOf(Window);
  if (!Placement) return;
  const POINT Origin = WorkspaceOrigin(Monitors);
  Placement->rcNormalPosition = Shifted(Rect, {-Origin.x, -Origin.y});
  Placement->showCmd = SW_SHOWMINNOACTIVE;
  SetWindowPlacement(Window, &*Placement);
}

// The framed window around a picture whose top-left corner is at Picture.
std::optional<RECT> FrameAroundPictureAt(const TForm& Form, POINT Picture, SIZE Client) {
  const auto Frame = Form.FrameAround(bsSingle, Client);
  if (!Frame) return std::nullopt;
  return Shifted(*Frame, Picture);
}

std::optional<TWindowedLayout> LayoutFor(const TForm& Form, SIZE Client, const RECT& Wanted,
                                         const TMonitors& Monitors) {
  // A frame the system cannot measure is taken as one that does not fit.
  return WindowedLayout(Client, Form.FrameAround(bsSingle, Client), Wanted, Monitors);
}

}  // namespace

std::optional<RECT> FitWindowed(TForm& Form, SIZE Client, const RECT& Wanted,
                                const TMonitors& Monitors) {
  const auto Layout = LayoutFor(Form, Client, Wanted, Monitors);
  if (!Layout) return std::nullopt;
  if (Layout->Framed) {
    Form.SetBorderStyle(bsSingle);
  } else {
    Form.SetBorderStyle(bsNone, TFrameless::Movable);
  }
  MoveTo(Form.Handle(), Layout->Window, Monitors);
  if (Layout->Framed) return Layout->Window;
  return FrameAroundPictureAt(Form, {Layout->Window.left, Layout->Window.top}, Client);
}

bool FramedThere(const TForm& Form, SIZE Client, const RECT& Wanted, const TMonitors& Monitors) {
  const auto Layout = LayoutFor(Form, Client, Wanted, Monitors);
  return Layout && Layout->Framed && Layout->Window.left == Wanted.left &&
         Layout->Window.top == Wanted.top;
}

void FitFullScreen(TForm& Form, const RECT& Monitor, const TMonitors& Monitors) {
  const HWND Window = Form.Handle();
  // Covered by the runtime, the window keeps the runtime's style (topmost
  // among it); the form is only told it has no frame now.
  const RECT Client = ClientOnScreen(Window);
  if (EqualRect(&Client, &Monitor)) {
    Form.NoteBorderStyle(bsNone);
    return;
  }
  Form.SetBorderStyle(bsNone);
  MoveTo(Window, Monitor, Monitors);
}

std::optional<RECT> PlaceOfTheWindow(const TForm& Form) {
  const HWND Window = Form.Handle();
  if (IsIconic(Window)) return std::nullopt;
  if (Form.BorderStyle() != bsNone) {
    RECT Rect{};
    if (!GetWindowRect(Window, &Rect)) return std::nullopt;
    return Rect;
  }
  if (Form.Frameless() != TFrameless::Movable) return std::nullopt;
  const RECT Picture = ClientOnScreen(Window);
  return FrameAroundPictureAt(Form, {Picture.left, Picture.top}, SizeOf(Picture));
}

const TMonitor* MonitorOfWindow(const TForm& Form, const TMonitors& Monitors) {
  const auto Rect = RestoredRect(Form.Handle(), Monitors);
  return Rect ? MonitorHolding(Monitors, *Rect) : nullptr;
}
