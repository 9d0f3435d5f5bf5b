// The carousel's display while the main form lives: its one Direct3D device,
// made full screen or else in the window, switched between the two, made
// anew when only a new one would draw, and released; the two images read
// into its textures; and the form's window shaped for the mode the device is
// in, whatever the runtime did to it. The frame's Device, SheetTex and
// BackTex are set here and nowhere else.
#pragma once

#include <memory>
#include <optional>

#include <windows.h>

#include "gfx/d3d9_device.h"
#include "platform/forms/form.h"

class TCarouselDisplay {
 public:
  // Full screen where the display can switch to the picture's size, else in
  // Form's window; then both images. False when no device could be had:
  // nothing of it is left then.
  bool Open(TForm& Form);
  bool IsOpen() const { return FDevice != nullptr; }

  // Alt+Enter: the same device in the other mode, the window shaped for it.
  bool SwitchMode();
  // The step before each frame: a lost device brought back where it can be,
  // the window shaped again when the device fell back into it, a new device
  // made when only one would draw. The frame that follows draws, or makes
  // calls that do nothing (minimised, still lost).
  bool StartFrame();
  // Both return false when the display is lost for good: no new device could
  // be had, or one made anew failed again before it showed a frame. It is
  // closed then.

  // The display's size or its work area changed: in the window, the window
  // is placed again as at start-up, kept where it is if it still lies wholly
  // on the work area. Full screen, the runtime has the display.
  void DisplayChanged();

  // Both textures (the background first), then the device.
  void Close();

 private:
  bool MakeDevice();
  bool InitializeDevice(bool FullScreen);
  void LoadTextures();
  bool Renew();
  void FitWindowToMode();
  void RememberPlace();
  POINT WantedPlace() const;

  TForm* FForm = nullptr;
  std::unique_ptr<TD3DDevice> FDevice;
  // A device was made anew: one that fails again before it has shown a
  // frame is not made a third time.
  bool FRenewed = false;
  // The device is changing the display's mode: the window is shaped once it
  // is done, not by the display changes it sends on the way.
  bool FChangingMode = false;
  // Where the framed window's top-left corner was when the carousel last
  // left it, for full screen or a display change; before that, the form's
  // own place.
  std::optional<POINT> FPlace;
};
