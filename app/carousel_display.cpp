#include "app/carousel_display.h"

#include <cstddef>

#include "app/Unit1_frame.h"
#include "app/carousel_window.h"
#include "app/desktop.h"
#include "imaging/texture_file.h"
#include "platform/window/rect_size.h"

namespace {

constexpr std::int32_t kBitsPerPixel = 32;

bool SamePoint(POINT A, POINT B) { return A.x == B.x && A.y == B.y; }

// The same monitors where each lies and what it leaves to windows; their
// handles may be new.
bool SameLayout(const TMonitors& A, const TMonitors& B) {
  if (A.size() != B.size()) return false;
  for (std::size_t I = 0; I < A.size(); ++I) {
    if (!EqualRect(&A[I].Area, &B[I].Area) || !EqualRect(&A[I].WorkArea, &B[I].WorkArea) ||
        A[I].DeviceName != B[I].DeviceName)
      return false;
  }
  return true;
}

bool HasThePicturesSize(const TMonitor& Monitor) {
  const SIZE Size = SizeOf(Monitor.Area);
  return Size.cx == kPictureSize.cx && Size.cy == kPictureSize.cy;
}

}  // namespace

bool TCarouselDisplay::Open(TForm& Form) {
  FForm = &Form;
  FRenewed = false;
  FAway = false;
  FPlace.reset();
  FPutAt.reset();
  if (!MakeDevice(true)) return false;
  LoadTextures();
  return true;
}

// Full screen where asked and the display can switch to the picture's size;
// else a window with a client area of that size, one screen pixel per texel
// all the same. On the adapter of the window's monitor either way.
bool TCarouselDisplay::MakeDevice(bool FullScreen) {
  const TMonitors Monitors = DesktopMonitors();
  const TAdapterChoice Choice = AdapterForTheWindow(Monitors);
  const TMonitor* Shown = MonitorOf(Monitors, Choice.Monitor);
  FMonitor = Shown ? Shown->DeviceName : std::wstring();
  FDevice = std::make_unique<TD3DDevice>(FForm->Handle(), Choice.Adapter);
  Device = FDevice.get();
  if (!FullScreen || !InitializeDevice(true)) {
    // The window the device presents into is shaped before it is made.
    PlaceWindow();
    if (!InitializeDevice(false)) {
      Close();
      return false;
    }
  }
  FitWindowToMode();
  return true;
}

bool TCarouselDisplay::InitializeDevice(bool FullScreen) {
  return FDevice->SetUp(kPictureSize.cx, kPictureSize.cy, kBitsPerPixel,
                        FullScreen ? TDisplayMode::FullScreen : TDisplayMode::Window);
}

void TCarouselDisplay::LoadTextures() {
  SheetTex = LoadTextureFromFile(Device, "./cardring.bmp");
  BackTex = LoadTextureFromFile(Device, "./back.bmp");
}

// The default adapter drives the primary monitor: no question asked there,
// so that a start on the primary makes no call a start always made.
TAdapterChoice TCarouselDisplay::AdapterForTheWindow(const TMonitors& Monitors) const {
  const TMonitor* Monitor = MonitorOfWindow(*FForm, Monitors);
  if (!Monitor) return {D3DADAPTER_DEFAULT, nullptr};
  if (Monitor->Primary) return {D3DADAPTER_DEFAULT, Monitor->Handle};
  return AdapterDriving(Monitor->Handle);
}

TDisplayFate TCarouselDisplay::SwitchMode() {
  if (!FDevice) return TDisplayFate::Shows;
  if (FDevice->Mode() == TDisplayMode::Window) {
    RememberPlace();
    // A device shows full screen on its own adapter's monitor alone.
    if (AdapterForTheWindow(DesktopMonitors()).Adapter != FDevice->Adapter()) return Remake(true);
  }
  return SwitchTheSameDevice();
}

// The device reset into the other mode, and the window shaped for it; made
// anew where no mode would take it back.
TDisplayFate TCarouselDisplay::SwitchTheSameDevice() {
  const TModeSwitch Switch = FDevice->SwitchTo(OtherMode(FDevice->Mode()));
  if (Switch == TModeSwitch::NotNow || Switch == TModeSwitch::NoFullScreen)
    return TDisplayFate::Shows;
  if (Switch == TModeSwitch::NeedsNewDevice) return Renew();
  FitWindowToMode();
  return TDisplayFate::Shows;
}

TDisplayFate TCarouselDisplay::StartFrame() {
  if (!FDevice) return TDisplayFate::Shows;
  GiveTheDesktopItsModeWhileAway();
  if (!FDisplayChanged && MonitorsChangedSincePlaced()) FDisplayChanged = true;
  if (FDisplayChanged && FollowDisplay() == TDisplayFate::LostForGood)
    return TDisplayFate::LostForGood;
  switch (FDevice->StartFrame()) {
    case TFrameStart::Drawing:
    case TFrameStart::NothingToDraw: return TDisplayFate::Shows;
    case TFrameStart::FellBackToWindow: FitWindowToMode(); return TDisplayFate::Shows;
    case TFrameStart::NeedsNewDevice: return Renew();
  }
  return TDisplayFate::Shows;
}

// A new device in Mode (full screen, else the window) on the adapter of the
// window's monitor, and both images read again into new textures. The old
// textures go before the old device, and the old device before the new one
// takes the display. The animation goes on where it was.
TDisplayFate TCarouselDisplay::Remake(bool FullScreen) {
  RememberPlace();
  Close();
  if (!MakeDevice(FullScreen)) return TDisplayFate::LostForGood;
  LoadTextures();
  return TDisplayFate::Shows;
}

// After a driver error, or when no mode would take the device back: a new
// device in the mode the user had.
TDisplayFate TCarouselDisplay::Renew() {
  if (FRenewed && !FDevice->HasPresented()) {
    Close();
    return TDisplayFate::LostForGood;
  }
  const TDisplayFate Fate = Remake(FFullScreen);
  FRenewed = true;
  return Fate;
}

// In the window, placed again. Full screen, a monitor that lost the mode to
// another program gets it back and the device is reset in it, or goes into
// the window where the display no longer has it; a device whose monitor went
// away is made anew. A minimised one waits until it is back.
TDisplayFate TCarouselDisplay::FollowDisplay() {
  if (!FFullScreen) {
    RememberPlace();
    PlaceWindow();
    FDisplayChanged = false;
    return TDisplayFate::Shows;
  }
  if (IsIconic(FForm->Handle())) return TDisplayFate::Shows;
  FDisplayChanged = false;
  const TMonitors Monitors = DesktopMonitors();
  const TMonitor* Monitor = DeviceMonitor(Monitors);
  if (!Monitor) return Monitors.empty() ? TDisplayFate::Shows : Remake(true);
  if (HasThePicturesSize(*Monitor)) {
    FitFullScreen(*FForm, Monitor->Area);
    return TDisplayFate::Shows;
  }
  // Not every runtime notices, nor takes the mode back on a Reset: it is set
  // here, as the device set it.
  if (!SetDisplayMode(*Monitor, kPictureSize, kBitsPerPixel)) return SwitchTheSameDevice();
  FDevice->ModeLost();
  return TDisplayFate::Shows;
}

// Runtimes minimise a full-screen window when another program takes the
// foreground; not all give the desktop its own mode back meanwhile. It is
// given once a time away, and only while the monitor still has the
// carousel's mode: whatever set another since is left alone. Back, the
// display change it made takes the mode again.
void TCarouselDisplay::GiveTheDesktopItsModeWhileAway() {
  const bool Away = FDevice->Mode() == TDisplayMode::FullScreen && IsIconic(FForm->Handle());
  if (Away && !FAway) {
    const TMonitors Monitors = DesktopMonitors();
    const TMonitor* Monitor = DeviceMonitor(Monitors);
    if (Monitor && HasThePicturesSize(*Monitor)) RestoreDesktopMode(*Monitor);
  }
  FAway = Away;
}

// Where the device's adapter did not say which monitor it drives, the one
// the window is on.
const TMonitor* TCarouselDisplay::DeviceMonitor(const TMonitors& Monitors) const {
  return FMonitor.empty() ? MonitorOfWindow(*FForm, Monitors) : MonitorNamed(Monitors, FMonitor);
}

void TCarouselDisplay::Close() {
  if (!FDevice) return;
  FDevice->DisposeTexture(BackTex);
  FDevice->DisposeTexture(SheetTex);
  BackTex = SheetTex = nullptr;
  FDevice->Shutdown();
  // Lets go of the texture bound last too.
  FDevice.reset();
  Device = nullptr;
}

// Whatever the runtime did to the window on the way (hidden it, given it its
// own style, left it inactive), it is the carousel's again, shaped for the
// display as it is now: what the display changes sent on the way asked for.
void TCarouselDisplay::FitWindowToMode() {
  FFullScreen = FDevice->Mode() == TDisplayMode::FullScreen;
  if (FFullScreen) {
    const TMonitors Monitors = DesktopMonitors();
    if (const TMonitor* Monitor = DeviceMonitor(Monitors)) FitFullScreen(*FForm, Monitor->Area);
  } else {
    PlaceWindow();
  }
  FForm->EnsureShown();
  FDisplayChanged = false;
}

void TCarouselDisplay::PlaceWindow() {
  // Taken before the window is placed: a change on the way is seen next time.
  FPlacedOn = DesktopMonitors();
  FitWindowed(*FForm, kPictureSize, WantedPlace());
  FPutAt = FramedWindowPlace(*FForm);
}

// In the window only: full screen follows the display by its messages.
// Asking the system for its monitors is slow in places (some 0.1 ms under
// Wine), so it is asked once every kFramesBetweenMonitorLooks frames.
bool TCarouselDisplay::MonitorsChangedSincePlaced() {
  if (FFullScreen || IsIconic(FForm->Handle())) return false;
  if (++FFramesSinceMonitorLook < kFramesBetweenMonitorLooks) return false;
  FFramesSinceMonitorLook = 0;
  return !SameLayout(DesktopMonitors(), FPlacedOn);
}

// Every way out of the window comes here first: a place the carousel did
// not put the window at is the user's.
void TCarouselDisplay::RememberPlace() {
  if (FFullScreen) return;
  const auto Place = FramedWindowPlace(*FForm);
  if (Place && !(FPutAt && SamePoint(*Place, *FPutAt))) FPlace = Place;
}

POINT TCarouselDisplay::WantedPlace() const {
  return FPlace.value_or(POINT{FForm->Properties().Left, FForm->Properties().Top});
}
