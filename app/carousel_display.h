// The carousel's display while the main form lives: its one Direct3D device,
// made full screen or else in the window, on the adapter of the monitor the
// window is on, switched between the two modes, made anew when only a new
// one would draw, and released; the two images read into its textures; and
// the form's window shaped for the mode the device is in, whatever the
// runtime did to it. The frame's Device, SheetTex and BackTex are set here and
// nowhere else.
//
// What the user chose (full screen or the window, the monitor, the window's
// place) is one value, apart from what the device and the desktop are now:
// each step brings the device to it where it can, and only the user's own
// acts change it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <windows.h>

#include "app/desktop.h"
#include "app/monitors.h"
#include "gfx/d3d9_adapters.h"
#include "gfx/d3d9_device.h"
#include "gfx/display_mode.h"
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
  // Form's window, on Desktop; then both images. False when no device could
  // be had: nothing of it is left then.
  bool Open(TForm& Form, TDesktop& Desktop);
  bool IsOpen() const { return FNow.Device != nullptr; }

  // Alt+Enter: the user chooses the other mode. Into the window, the same
  // device; into full screen, the same device when its adapter drives the
  // window's monitor, else a new one on the adapter that does, and the
  // window where neither full screen nor that adapter can be had. A device
  // that cannot switch now (lost) switches once its frames bring it back.
  TDisplayFate SwitchMode();
  // The step before each frame: a display change taken (below), the desktop
  // given its own mode while full screen is minimised, a lost device brought
  // back where it can be, the window shaped again when the device fell back
  // into it, a new device made when only one would draw, and the device
  // brought to the user's mode. The frame that follows draws, or makes calls
  // that do nothing (minimised, still lost).
  TDisplayFate StartFrame();

  // The display's size, its monitors or their work areas changed. Taken at
  // the next frame's start: in the window, the window is placed again as at
  // start-up, back where the user left it when it lies on the work areas
  // there; full screen, a display that no longer has the mode is taken as a
  // loss, and a desktop of other monitors as the device's monitor gone.
  void DisplayChanged() { FNow.DisplayChanged = true; }

  // The window moved. By the user (the system's move loop, or any move
  // while no display change is under way) that is the user's place from
  // then on; moved by the system as the display changes, or by the carousel
  // and the runtime on the way from one mode to the other, it is not.
  void WindowMoved();

  // Both textures (the background first), then the device.
  void Close();

 private:
  // What the user chose. Changed only where the user acts (Alt+Enter, a
  // move of the window), or where full screen had to be left.
  struct TUsersChoice {
    TDisplayMode Mode = TDisplayMode::FullScreen;
    // The framed window as the user left it (without a frame: the frame it
    // would have around the picture); at first the form's own window. The
    // framed window goes back to its top-left corner, or else onto the
    // monitor holding most of it.
    RECT Place{};
    // The monitor the window was on when the user chose full screen.
    TKnownMonitor FullScreenOn;
  };

  // Everything else the display keeps while it is open: made afresh by Open.
  struct TOpenDisplay {
    TForm* Form = nullptr;
    TDesktop* Desktop = nullptr;
    std::unique_ptr<TD3DDevice> Device;
    // The monitor the device's adapter drives, where it shows full screen;
    // none known where Direct3D did not say (the window's then).
    TKnownMonitor DeviceMonitor;
    // The device was made anew after a trouble: should it fail before it
    // has shown a frame, it is not made a third time.
    bool DeviceIsARenewal = false;
    // The display changed since the window was last shaped for it.
    bool DisplayChanged = false;
    // The carousel set the picture's mode for the display change another
    // program made: it is not set again until the display has it.
    bool ModeSetForTheChange = false;
    // The monitor whose mode the carousel set itself, given back when it
    // leaves full screen whatever mode it has then; empty when none.
    std::wstring ModeSetOn;
    // Each monitor's size before the carousel's full screen took it, by
    // device name: the mode the desktop keeps for a monitor may be the
    // carousel's by then (Wine keeps every mode set as the monitor's own).
    std::map<std::wstring, SIZE> OwnSizes;
    // The monitors as they were when the window was last placed in its
    // frame, and where it was put: a change the system told of before it
    // showed (Wine's virtual desktop may), or did not tell of, is seen at a
    // frame's start all the same.
    TMonitors PlacedOn;
    std::optional<RECT> PutAt;
    int FramesSinceMonitorLook = 0;
    // Full screen and minimised: the desktop has its own mode meanwhile.
    bool Away = false;
    // The user moved the window without a frame: it gets its frame back
    // where the picture lies wholly on the work areas.
    bool MovedWithoutFrame = false;
    // A step of the display's is under way: the window's moves are its own,
    // or the runtime's.
    int StepsUnderWay = 0;
  };

  class TStep;

  bool MakeDevice(TDisplayMode Mode, TDesktopLook& Look, std::optional<UINT> Fallback);
  bool TryDevice(UINT Adapter, TDisplayMode Mode);
  void LoadTextures();
  TDisplayFate FollowTheChoice(TDesktopLook& Look);
  TDisplayFate Switch(TDesktopLook& Look);
  void TakeTheDevicesMode(TDesktopLook& Look);
  TDisplayFate Remake(TDisplayMode Mode, TDesktopLook& Look,
                      std::optional<UINT> Fallback = std::nullopt);
  TDisplayFate Renew(TDesktopLook& Look);
  TDisplayFate FollowDisplay(TDesktopLook& Look);
  TDisplayFate FollowDisplayFullScreen(TDesktopLook& Look);
  TDisplayFate LeaveFullScreen(TDesktopLook& Look);
  void GiveTheDesktopItsMode(TDesktopLook& Look);
  void GiveBackTheOwnMode(std::wstring DeviceName, TDesktopLook& Look);
  void NoteTheOwnSize(const TMonitor* Monitor);
  void NoteTimeAway(TDesktopLook& Look);
  void LookForUntoldChanges(TDesktopLook& Look);
  void FrameAgainWhereItFits(TDesktopLook& Look);
  TAdapterChoice AdapterFor(const TMonitor* Monitor) const;
  const TMonitor* FullScreenMonitor(const TMonitors& Monitors) const;
  const TMonitor* DeviceMonitor(const TMonitors& Monitors) const;
  void ShapeWindow(TDesktopLook& Look);
  void PlaceWindow(TDesktopLook& Look);

  TUsersChoice FChoice;
  TOpenDisplay FNow;
};
