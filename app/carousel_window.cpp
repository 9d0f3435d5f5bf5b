#include "app/carousel_window.h"

#include <algorithm>

#include "app/desktop.h"
#include "app/window_placement.h"
#include "platform/window/client_on_screen.h"

namespace {

// The system keeps the rectangle a minimised window is restored to in
// workspace coordinates: the screen's, less where the primary monitor's work
// area begins (a taskbar at the top or the left).
POINT WorkspaceOrigin() {
  const TMonitors Monitors = DesktopMonitors();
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
std::optional<RECT> RestoredRect(HWND Window) {
  if (IsIconic(Window)) {
    const auto Placement = PlacementOf(Window);
    if (!Placement) return std::nullopt;
    return Shifted(Placement->rcNormalPosition, WorkspaceOrigin());
  }
  RECT Rect{};
  if (!GetWindowRect(Window, &Rect)) return std::nullopt;
  return Rect;
}

// A minimised window stays so, and is restored to Rect.
void MoveTo(HWND Window, const RECT& Rect) {
  if (!IsIconic(Window)) {
    SetWindowPos(Window, nullptr, Rect.left, Rect.top, Rect.right - Rect.left,
                 Rect.bottom - Rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  auto Placement = PlacementOf(Window);
  if (!Placement) return;
  const POINT Origin = WorkspaceOrigin();
  Placement->rcNormalPosition = Shifted(Rect, {-Origin.x, -Origin.y});
  Placement->showCmd = SW_SHOWMINNOACTIVE;
  SetWindowPlacement(Window, &*Placement);
}

}  // namespace

void FitWindowed(TForm& Form, SIZE Client, POINT Wanted) {
  // A frame the system cannot measure is taken as one that does not fit.
  const auto Layout =
      WindowedLayout(Client, Form.FrameAround(bsSingle, Client), Wanted, DesktopMonitors());
  if (!Layout) return;
  Form.SetBorderStyle(Layout->Framed ? bsSingle : bsNone);
  MoveTo(Form.Handle(), Layout->Window);
}

void FitFullScreen(TForm& Form, const RECT& Monitor) {
  const HWND Window = Form.Handle();
  // Covered by the runtime, the window keeps the runtime's style (topmost
  // among it); the form is only told it has no frame now.
  const RECT Client = ClientOnScreen(Window);
  if (EqualRect(&Client, &Monitor)) {
    Form.NoteBorderStyle(bsNone);
    return;
  }
  Form.SetBorderStyle(bsNone);
  MoveTo(Window, Monitor);
}

std::optional<POINT> FramedWindowPlace(const TForm& Form) {
  if (Form.BorderStyle() != bsSingle) return std::nullopt;
  const auto Rect = RestoredRect(Form.Handle());
  if (!Rect) return std::nullopt;
  return POINT{Rect->left, Rect->top};
}

const TMonitor* MonitorOfWindow(const TForm& Form, const TMonitors& Monitors) {
  const auto Rect = RestoredRect(Form.Handle());
  return Rect ? MonitorHolding(Monitors, *Rect) : nullptr;
}
