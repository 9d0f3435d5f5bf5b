/*
 * Stages the carousel's form on made-up monitors and adapters and drives it through changes of
 * display mode. A scene sets up the desktop and the adapters and then shows the form. Play hooks a
 * habit onto the mode changes that follow, so it has to come before Make, which presses keys or
 * queues device errors and ticks the form through its recovery. The changes count on a form that
 * is full screen when they begin.
 */
#include "tests/app/window_scene.h"

#include "app/carousel_display.h"

TMonitor Primary(const RECT& WorkArea) { return FakeMonitor(1, kScreen, WorkArea, true); }

TMonitors SideBySide() { return {Primary(), FakeMonitor(2, kSecond)}; }

// In the order of SideBySide's monitors, so adapter 1, counted from 0, is the one on monitor 2.
std::vector<HMONITOR> TwoAdapters() { return {FakeMonitorHandle(1), FakeMonitorHandle(2)}; }

const char* NameOf(THabit Habit) {
  switch (Habit) {
    case THabit::LeavesIt: return "LeavesIt";
    case THabit::HidesIt: return "HidesIt";
    case THabit::RestylesIt: return "RestylesIt";
    case THabit::SizesItToTheMonitor: return "SizesItToTheMonitor";
    case THabit::GivesTheFocusElsewhere: return "GivesTheFocusElsewhere";
    case THabit::CoversTheMonitor: return "CoversTheMonitor";
  }
  return "?";
}

const char* NameOf(TChange Change) {
  switch (Change) {
    case TChange::AltEnterToTheWindow: return "AltEnterToTheWindow";
    case TChange::AltEnterToFullScreen: return "AltEnterToFullScreen";
    case TChange::FallBackAfterARefusedReset: return "FallBackAfterARefusedReset";
    case TChange::NewDeviceInTheWindow: return "NewDeviceInTheWindow";
    case TChange::NewDeviceFullScreen: return "NewDeviceFullScreen";
  }
  return "?";
}

// Names the full-screen endings, so a newly added change counts as ending in the window until it
// is listed here.
bool EndsInTheWindow(TChange Change) {
  return Change != TChange::AltEnterToFullScreen && Change != TChange::NewDeviceFullScreen;
}

const char* NameOf(TWindowMoves Moves) {
  return Moves == TWindowMoves::AsWindows ? "AsWindows" : "AsWine";
}

void Tick() { Form1->Timer1Timer(Form1->Timer1); }

namespace {

void Restyle(HWND Window, LONG_PTR Style, LONG_PTR ExStyle) {
  SetWindowLongPtrW(Window, GWL_STYLE, Style);
  SetWindowLongPtrW(Window, GWL_EXSTYLE, ExStyle);
  // New style bits alter the frame only once SWP_FRAMECHANGED has it recalculated; the other flags
  // keep place, size, Z-order and activation as they were.
  SetWindowPos(Window, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void Practise(THabit Habit, HWND Window, HWND Elsewhere, bool FullScreen) {
  const LONG_PTR Style = GetWindowLongPtrW(Window, GWL_STYLE);
  switch (Habit) {
    case THabit::LeavesIt: break;
    case THabit::HidesIt: Restyle(Window, Style & ~WS_VISIBLE, 0); break;
    // Restyle replaces the whole style, so WS_VISIBLE is carried over; without it this habit would
    // hide the window too.
    case THabit::RestylesIt: Restyle(Window, WS_POPUP | (Style & WS_VISIBLE), WS_EX_TOPMOST); break;
    case THabit::SizesItToTheMonitor:
      Restyle(Window, WS_POPUP | (Style & WS_VISIBLE), 0);
      SetWindowPos(Window, nullptr, 0, 0, kScreen.right, kScreen.bottom,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case THabit::GivesTheFocusElsewhere:
      SetForegroundWindow(Elsewhere);
      SetFocus(Elsewhere);
      break;
    case THabit::CoversTheMonitor:
      if (!FullScreen) break;
      Restyle(Window, WS_POPUP | (Style & WS_VISIBLE), WS_EX_TOPMOST);
      SetWindowPos(Window, HWND_TOPMOST, 0, 0, kScreen.right, kScreen.bottom, SWP_NOACTIVATE);
      break;
  }
}

}  // namespace

// Monitors and adapters are both in place before Show, so whatever showing the form sets off
// already finds them.
TWindowScene::TWindowScene(TMonitors Monitors, std::vector<HMONITOR> AdapterMonitors)
    : Desktop(std::move(Monitors)) {
  World.AdapterMonitors = std::move(AdapterMonitors);
  Form1->Show();
}

// The body runs before the scene's members are destroyed, so the components go while the fake
// desktop still stands.
TWindowScene::~TWindowScene() { Application->DestroyComponents(); }

// Leaves full screen, moves the window onto the second monitor and goes back. A failed ASSERT
// returns from this method alone; the calling test carries on.
void TWindowScene::FullScreenOnTheSecond() {
  PressAltEnter();
  MoveTo(Window(), {1200, 150});
  PressAltEnter();
  ASSERT_EQ(World.DeviceAdapter, 1u) << "not full screen on the second monitor";
}

void TWindowScene::Play(THabit Habit) {
  // The callback holds this, so it must not be called once the scene is gone. A second Play
  // replaces the first habit.
  World.OnModeChange = [this, Habit](HWND DeviceWindow, const D3DPRESENT_PARAMETERS& Parameters) {
    Practise(Habit, DeviceWindow, Elsewhere.Handle(), Parameters.Windowed == FALSE);
  };
}

void TWindowScene::Make(TChange Change) {
  switch (Change) {
    case TChange::AltEnterToTheWindow: PressAltEnter(); break;
    case TChange::AltEnterToFullScreen:
      PressAltEnter();
      PressAltEnter();
      break;
    case TChange::FallBackAfterARefusedReset:
      World.NextResults = {{"Present", {D3DERR_DEVICELOST}},
                           {"TestCooperativeLevel", {D3DERR_DEVICENOTRESET}},
                           {"Reset", {kRefused}}};
      Tick();  // lost at its Present
      Tick();  // full screen refused, reset in the window
      break;
    case TChange::NewDeviceInTheWindow:
    case TChange::NewDeviceFullScreen:
      World.NextResults = {{"Present", {D3DERR_DRIVERINTERNALERROR}}};
      // This one refusal separates the two cases: with it the new device ends up in the window,
      // without it full screen.
      if (Change == TChange::NewDeviceInTheWindow) World.NextResults["CreateDevice"] = {kRefused};
      Tick();  // the driver error
      Tick();  // a new device
      break;
  }
}

void MoveTo(HWND Window, POINT TopLeft) {
  SetWindowPos(Window, nullptr, TopLeft.x, TopLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void Notify(HWND Window, TNotice Notice) {
  SendMessageW(Window, Notice.Message, Notice.WParam, 0);
  // SendMessageW returns after the window has handled the notice; the ticks then cover a full
  // interval between two looks at the monitors.
  for (int Frame = 0; Frame < TCarouselDisplay::kFramesBetweenMonitorLooks; ++Frame) Tick();
}
