// TD3DDevice: the one place that changes the device's state (device_state.h).
// A device is made, lost, reset (after a loss, or into the other mode when
// switched), or found past saving; each frame's start looks at its window and
// at a loss.
//
// Nothing of the device lives in the default pool (textures are managed,
// vertices are passed by pointer), so Reset has nothing to release first and
// the textures keep their pixels through it.
#include "gfx/d3d9_device.h"
#include "gfx/present_parameters.h"

TDisplayMode TD3DDevice::Mode() const { return FState.Mode; }

bool TD3DDevice::NeedsNewDevice() const {
  return FDevice && FState.Health == TDeviceHealth::NeedsNewDevice;
}

bool TD3DDevice::HasPresented() const { return FState.Presented; }

bool TD3DDevice::StillDrawing() const { return FState.Health == TDeviceHealth::Drawing; }

bool TD3DDevice::AwaitsReset() const {
  return FState.Health == TDeviceHealth::Lost || FState.Health == TDeviceHealth::ModeLost;
}

void TD3DDevice::ModeLost() {
  if (FDevice && FState.Mode == TDisplayMode::FullScreen && StillDrawing())
    FState.Health = TDeviceHealth::ModeLost;
}

// Both modes at the size the device was made with: the one it was made in,
// and the other for a switch. A full-screen format is picked when first
// needed if the device was made without one.
void TD3DDevice::RecordModes(const D3DPRESENT_PARAMETERS& Made, std::int32_t BitsPerPixel) {
  const auto Width = static_cast<std::int32_t>(Made.BackBufferWidth);
  const auto Height = static_cast<std::int32_t>(Made.BackBufferHeight);
  FState = TDeviceState{};
  FState.Mode = Made.Windowed == FALSE ? TDisplayMode::FullScreen : TDisplayMode::Window;
  FState.BitsPerPixel = BitsPerPixel;
  const bool FullScreen = FState.Mode == TDisplayMode::FullScreen;
  FState.FullScreenParameters =
      FullScreen ? Made
                 : PresentParameters(Width, Height, D3DFMT_UNKNOWN, TDisplayMode::FullScreen);
  FState.WindowedParameters =
      FullScreen ? PresentParameters(Width, Height, D3DFMT_UNKNOWN, TDisplayMode::Window) : Made;
}

// Initialize's black frame does not count as one of the carousel's.
void TD3DDevice::ForgetBlackFrame() { FState.Presented = false; }

bool TD3DDevice::Draws() const { return FDevice && StillDrawing() && !FState.WindowMinimised; }

// A minimised window shows nothing, so nothing is drawn into it.
void TD3DDevice::NoteWhetherMinimised() { FState.WindowMinimised = IsIconic(FWindow) != FALSE; }

// A lost device waits until the window is back before it asks.
TFrameStart TD3DDevice::StartFrame() {
  if (!FDevice) return TFrameStart::NothingToDraw;
  const TDisplayMode Was = FState.Mode;
  NoteWhetherMinimised();
  if (AwaitsReset() && !FState.WindowMinimised) TryToRecover();
  if (NeedsNewDevice()) return TFrameStart::NeedsNewDevice;
  if (Was != FState.Mode) return TFrameStart::FellBackToWindow;
  return Draws() ? TFrameStart::Drawing : TFrameStart::NothingToDraw;
}

// A loss or a driver error ends the frame's drawing at the call reporting it.
HRESULT TD3DDevice::WatchForLoss(HRESULT Result) {
  if (Result == D3DERR_DRIVERINTERNALERROR) FState.Health = TDeviceHealth::NeedsNewDevice;
  if (Result == D3DERR_DEVICELOST && StillDrawing()) FState.Health = TDeviceHealth::Lost;
  return Result;
}

void TD3DDevice::EnterScene(HRESULT BeginSceneResult) {
  FState.InScene = BeginSceneResult == D3D_OK;
}

void TD3DDevice::LeaveScene() { FState.InScene = false; }

void TD3DDevice::NotePresented() { FState.Presented = true; }

// A mode the display lost with the device still drawing is taken back at
// once: there is no loss to ask about.
void TD3DDevice::TryToRecover() {
  if (FState.Health == TDeviceHealth::ModeLost) {
    ResetInto(FState.Mode);
    return;
  }
  switch (FDevice->TestCooperativeLevel()) {
    case D3D_OK: FState.Health = TDeviceHealth::Drawing; break;  // back unreset: states intact
    case D3DERR_DEVICELOST: break;  // still lost: nothing is drawn this frame
    case D3DERR_DEVICENOTRESET: ResetInto(FState.Mode); break;
    default: FState.Health = TDeviceHealth::NeedsNewDevice; break;  // a driver error
  }
}

// Ends Drawing in the mode asked for, or in the window when full screen is
// refused (the display no longer has the mode, a remote session took it);
// Lost when the device was lost again on the way, to be tried at a later
// frame; NeedsNewDevice after a driver error or a refused window. Judged by
// sign, as Direct3D's own success codes are positive.
void TD3DDevice::ResetInto(TDisplayMode Mode) {
  const bool FullScreen = Mode == TDisplayMode::FullScreen;
  const HRESULT Result =
      ResetWith(FullScreen ? FState.FullScreenParameters : FState.WindowedParameters);
  FState.Mode = Mode;
  if (Result >= 0) {
    FState.Health = TDeviceHealth::Drawing;
  } else if (Result == D3DERR_DEVICELOST) {
    FState.Health = TDeviceHealth::Lost;
  } else if (Result == D3DERR_DRIVERINTERNALERROR || !FullScreen) {
    FState.Health = TDeviceHealth::NeedsNewDevice;
  } else {
    ResetInto(TDisplayMode::Window);
  }
}

// A reset device has Direct3D's default states and nothing bound: set the
// fixed states again and forget what the caches remember.
HRESULT TD3DDevice::ResetWith(const D3DPRESENT_PARAMETERS& Parameters) {
  D3DPRESENT_PARAMETERS Given = Parameters;  // Direct3D may write to the record it is given
  const HRESULT Result = FDevice->Reset(&Given);
  if (Result >= 0) {
    ForgetCachedState();
    SetFixedStates();
  }
  return Result;
}

// A device whose display lost the full-screen mode draws still: it is
// switched as one that draws.
TModeSwitch TD3DDevice::SwitchTo(TDisplayMode Mode) {
  const bool Draws = StillDrawing() || FState.Health == TDeviceHealth::ModeLost;
  if (!FDevice || !Draws || FState.InScene) return TModeSwitch::NotNow;
  if (Mode == FState.Mode) return TModeSwitch::Made;
  if (Mode == TDisplayMode::FullScreen && !FullScreenFormatKnown())
    return TModeSwitch::NoFullScreen;
  ResetInto(Mode);
  return NeedsNewDevice() ? TModeSwitch::NeedsNewDevice : TModeSwitch::Made;
}

// A device made in a window (full screen refused at start-up) looks for a
// full-screen format when it is first switched.
bool TD3DDevice::FullScreenFormatKnown() {
  D3DFORMAT& Format = FState.FullScreenParameters.BackBufferFormat;
  if (Format == D3DFMT_UNKNOWN)
    Format = PickFullScreenFormat(FState.BitsPerPixel, TDisplayMode::FullScreen);
  return Format != D3DFMT_UNKNOWN;
}
