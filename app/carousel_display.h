// The carousel's display while the main form lives: its one Direct3D device,
// made full screen or else in the window, on the adapter of the monitor the
// window is on, switched between the two modes, made anew when only a new
// one would draw, and released; the two images read into its textures; and
// the form's window shaped for the mode the device is in, whatever the
// runtime did to it. The frame's Device, SheetTex and BackTex are set here and
// nowhere else.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <windows.h>

#include "app/monitors.h"
#include "gfx/d3d9_adapters.h"
#include "gfx/d3d9_device.h"
#include "platform/forms/form.h"

// What a change of the display leaves of it.
enum class TDisplayFate : std::uint8_t {
  Shows,       // the carousel goes on, drawing or waiting to (minimised, lost for now)
  LostForGood  // no device could be had, or one made anew failed before it showed a frame: closed
};

class TCarouselDisplay {
 public:
  // In the window, a change of the monitors the system did not tell of (a
  // broadcast missed while busy, or sent before the change showed) is seen
  // within this many frames.
  static constexpr int kFramesBetweenMonitorLooks = 25;

  // Full screen where the display can switch to the picture's size, else in
  // Form's window; then both images. False when no device could be had:
  // nothing of it is left then.
  bool Open(TForm& Form);
  bool IsOpen() const { return FDevice != nullptr; }

  // Alt+Enter: the other mode. Into the window, the same device; into full
  // screen, the same device when its adapter drives the window's monitor,
  // else a new one on the adapter that does.
  TDisplayFate SwitchMode();
  // The step before each frame: a display change taken (below), the desktop
  // given its own mode while full screen is minimised, a lost device brought
  // back where it can be, the window shaped again when the device fell back
  // into it, a new device made when only one would draw. The frame that
  // follows draws, or makes calls that do nothing (minimised, still lost).
  TDisplayFate StartFrame();

  // The display's size, its monitors or their work areas changed. Taken at
  // the next frame's start: in the window, the window is placed again as at
  // start-up, back where the user left it when it lies on the work areas
  // there; full screen, a display that no longer has the mode is taken as a
  // loss, and a monitor that went away as a need for a new device.
  void DisplayChanged() { FDisplayChanged = true; }

  // Both textures (the background first), then the device.
  void Close();

 private:
  bool MakeDevice(bool FullScreen);
  bool InitializeDevice(bool FullScreen);
  void LoadTextures();
  TDisplayFate SwitchTheSameDevice();
  TDisplayFate Remake(bool FullScreen);
  TDisplayFate Renew();
  TDisplayFate FollowDisplay();
  void GiveTheDesktopItsModeWhileAway();
  TAdapterChoice AdapterForTheWindow(const TMonitors& Monitors) const;
  const TMonitor* DeviceMonitor(const TMonitors& Monitors) const;
  void FitWindowToMode();
  void PlaceWindow();
  bool MonitorsChangedSincePlaced();
  void RememberPlace();
  POINT WantedPlace() const;

  TForm* FForm = nullptr;
  std::unique_ptr<TD3DDevice> FDevice;
  // The display device of the monitor the device's adapter drives, where it
  // shows full screen; empty where Direct3D did not say.
  std::wstring FMonitor;
  // The mode the window was last shaped for: the user's, which a new device
  // keeps.
  bool FFullScreen = false;
  // A device was made anew: one that fails again before it has shown a
  // frame is not made a third time.
  bool FRenewed = false;
  // The display changed since the window was last shaped for it.
  bool FDisplayChanged = false;
  // The monitors as they were when the window was last placed in its frame:
  // a change the system told of before it showed (Wine's virtual desktop
  // may), or did not tell of, is seen at a frame's start all the same.
  TMonitors FPlacedOn;
  int FFramesSinceMonitorLook = 0;
  // Full screen and minimised: the desktop has its own mode meanwhile.
  bool FAway = false;
  // Where the framed window's top-left corner was when the user last left
  // it; before that, the form's own place.
  std::optional<POINT> FPlace;
  // Where the carousel itself last put the framed window: a window found
  // elsewhere was moved by the user.
  std::optional<POINT> FPutAt;
};
