#include "app/carousel_display.h"

#include "app/Unit1_frame.h"
#include "app/carousel_window.h"
#include "imaging/texture_file.h"
#include "platform/window/rect_size.h"

namespace {

constexpr std::int32_t kBitsPerPixel = 32;

bool HasThePicturesSize(const TMonitor& Monitor) {
  const SIZE Size = SizeOf(Monitor.Area);
  return Size.cx == kPictureSize.cx && Size.cy == kPictureSize.cy;
}

bool SameCorner(const RECT& A, const RECT& B) { return A.left == B.left && A.top == B.top; }

RECT WindowRect(HWND Window) {
  RECT Rect{};
  GetWindowRect(Window, &Rect);
  return Rect;
}

}  // namespace

// While it lasts, the window's moves are the display's own.
class TCarouselDisplay::TStep {
 public:
  explicit TStep(TOpenDisplay& Now) : FNow(Now) { ++FNow.StepsUnderWay; }
  ~TStep() { --FNow.StepsUnderWay; }
  TStep(const TStep&) = delete;
  TStep& operator=(const TStep&) = delete;

 private:
  TOpenDisplay& FNow;
};

bool TCarouselDisplay::Open(TForm& Form, TDesktop& Desktop) {
  FNow = TOpenDisplay{};
  FNow.Form = &Form;
  FNow.Desktop = &Desktop;
  const TStep Step(FNow);
  TDesktopLook Look(Desktop);
  const TMonitors& Monitors = Look.Monitors();
  FChoice = TUsersChoice{.Mode = TDisplayMode::FullScreen,
                         .Place = WindowRect(Form.Handle()),
                         .FullScreenOn = Know(MonitorOfWindow(Form, Monitors), Monitors)};
  if (!MakeDevice(TDisplayMode::FullScreen, Look, std::nullopt)) return false;
  LoadTextures();
  return true;
}

// In Mode where asked and the display can switch to the picture's size;
// else a window with a client area of that size, one screen pixel per texel
// all the same: on the adapter of the monitor full screen goes to (in the
// window, the window's), else on Fallback's, the adapter a device drew on
// until now.
bool TCarouselDisplay::MakeDevice(TDisplayMode Mode, TDesktopLook& Look,
                                  std::optional<UINT> Fallback) {
  const TMonitors& Monitors = Look.Monitors();
  const TAdapterChoice Choice =
      AdapterFor(Mode == TDisplayMode::FullScreen ? FullScreenMonitor(Monitors)
                                                  : MonitorOfWindow(*FNow.Form, Monitors));
  FNow.DeviceMonitor = Know(MonitorOf(Monitors, Choice.Monitor), Monitors);
  if (Mode == TDisplayMode::FullScreen) NoteTheOwnSize(DeviceMonitor(Monitors));
  if (Mode == TDisplayMode::FullScreen && TryDevice(Choice.Adapter, TDisplayMode::FullScreen)) {
    Look.Changed();
    ShapeWindow(Look);
    return true;
  }
  // The window the device presents into is shaped before it is made.
  PlaceWindow(Look);
  if (!TryDevice(Choice.Adapter, TDisplayMode::Window)) {
    FNow.DeviceMonitor = {};
    if (!Fallback || *Fallback == Choice.Adapter || !TryDevice(*Fallback, TDisplayMode::Window)) {
      Close();
      return false;
    }
  }
  // Full screen could not be had: the window is the user's mode now.
  FChoice.Mode = TDisplayMode::Window;
  Look.Changed();
  ShapeWindow(Look);
  return true;
}

// A device on Adapter, the one there is kept when it is that adapter's.
bool TCarouselDisplay::TryDevice(UINT Adapter, TDisplayMode Mode) {
  if (!FNow.Device || FNow.Device->Adapter() != Adapter) {
    FNow.Device = std::make_unique<TD3DDevice>(FNow.Form->Handle(), Adapter);
    Device = FNow.Device.get();
  }
  return FNow.Device->SetUp(kPictureSize.cx, kPictureSize.cy, kBitsPerPixel, Mode);
}

void TCarouselDisplay::LoadTextures() {
  SheetTex = LoadTextureFromFile(Device, "./cardring.bmp");
  BackTex = LoadTextureFromFile(Device, "./back.bmp");
}

// The default adapter drives the primary monitor: no question asked there,
// so that a start on the primary makes no call a start always made.
TAdapterChoice TCarouselDisplay::AdapterFor(const TMonitor* Monitor) const {
  if (!Monitor) return {D3DADAPTER_DEFAULT, nullptr};
  if (Monitor->Primary) return {D3DADAPTER_DEFAULT, Monitor->Handle};
  return AdapterDriving(Monitor->Handle);
}

// The monitor the user chose full screen on, while the desktop has it; else
// the one holding most of the window.
const TMonitor* TCarouselDisplay::FullScreenMonitor(const TMonitors& Monitors) const {
  if (const TMonitor* Chosen = Find(Monitors, FChoice.FullScreenOn)) return Chosen;
  return MonitorOfWindow(*FNow.Form, Monitors);
}

// Where the device's adapter did not say which monitor it drives, the one
// the window is on.
const TMonitor* TCarouselDisplay::DeviceMonitor(const TMonitors& Monitors) const {
  if (FNow.DeviceMonitor.DeviceName.empty()) return MonitorOfWindow(*FNow.Form, Monitors);
  return Find(Monitors, FNow.DeviceMonitor);
}

TDisplayFate TCarouselDisplay::SwitchMode() {
  if (!FNow.Device) return TDisplayFate::Shows;
  const TStep Step(FNow);
  TDesktopLook Look(*FNow.Desktop);
  FChoice.Mode = OtherMode(FChoice.Mode);
  if (FChoice.Mode == TDisplayMode::FullScreen) {
    const TMonitors& Monitors = Look.Monitors();
    FChoice.FullScreenOn = Know(MonitorOfWindow(*FNow.Form, Monitors), Monitors);
  }
  return FollowTheChoice(Look);
}

// The device into the user's mode: a device shows full screen on its own
// adapter's monitor alone, so another monitor's full screen takes a new one.
TDisplayFate TCarouselDisplay::FollowTheChoice(TDesktopLook& Look) {
  if (FNow.Device->Mode() == FChoice.Mode) return TDisplayFate::Shows;
  if (FChoice.Mode == TDisplayMode::FullScreen) {
    const TMonitors& Monitors = Look.Monitors();
    const TAdapterChoice Choice = AdapterFor(FullScreenMonitor(Monitors));
    // Where that adapter gives no device, the one drawing now gives a window.
    if (Choice.Adapter != FNow.Device->Adapter())
      return Remake(TDisplayMode::FullScreen, Look, FNow.Device->Adapter());
    FNow.DeviceMonitor = Know(MonitorOf(Monitors, Choice.Monitor), Monitors);
    NoteTheOwnSize(DeviceMonitor(Monitors));
  }
  return Switch(Look);
}

// The same device reset into the user's mode, and the window shaped for the
// mode it took; made anew where no mode would take it back.
TDisplayFate TCarouselDisplay::Switch(TDesktopLook& Look) {
  switch (FNow.Device->SwitchTo(FChoice.Mode)) {
    case TModeSwitch::NotNow: return TDisplayFate::Shows;  // a frame's start, once it is back
    case TModeSwitch::NoFullScreen: FChoice.Mode = TDisplayMode::Window; return TDisplayFate::Shows;
    case TModeSwitch::NeedsNewDevice: return Renew(Look);
    case TModeSwitch::Made: break;
  }
  Look.Changed();
  TakeTheDevicesMode(Look);
  return TDisplayFate::Shows;
}

// The device is in the window (where full screen was refused, the carousel
// had to leave it, and the window is the user's mode now), and the desktop
// has its own mode back.
void TCarouselDisplay::TakeTheDevicesMode(TDesktopLook& Look) {
  if (FNow.Device->Mode() == TDisplayMode::Window) {
    FChoice.Mode = TDisplayMode::Window;
    GiveTheDesktopItsMode(Look);
  }
  ShapeWindow(Look);
}

// The runtimes give the monitor its own mode back as full screen ends; not
// all, nor always in time (DXVK, busy, was seen to leave the picture's). A
// monitor that still has the carousel's mode, or one the carousel set
// itself, is given it here; one another program set since is left alone.
void TCarouselDisplay::GiveTheDesktopItsMode(TDesktopLook& Look) {
  const TMonitors& Monitors = Look.Monitors();
  const bool SetByTheCarousel = !FNow.ModeSetOn.empty();
  const TMonitor* Monitor =
      SetByTheCarousel ? MonitorNamed(Monitors, FNow.ModeSetOn) : DeviceMonitor(Monitors);
  FNow.ModeSetOn.clear();
  if (!Monitor || (!SetByTheCarousel && !HasThePicturesSize(*Monitor))) return;
  GiveBackTheOwnMode(Monitor->DeviceName, Look);
}

// The mode the desktop keeps for the monitor, as Windows gives it back; where
// that leaves the monitor at the picture's size (under Wine, the carousel's
// own mode is the one kept), the size the monitor had before full screen.
// DeviceName is a copy: the monitor it came from goes as the look changes.
void TCarouselDisplay::GiveBackTheOwnMode(std::wstring DeviceName, TDesktopLook& Look) {
  if (const TMonitor* Monitor = MonitorNamed(Look.Monitors(), DeviceName)) {
    FNow.Desktop->RestoreMode(*Monitor);
    Look.Changed();
  }
  const auto Own = FNow.OwnSizes.find(DeviceName);
  if (Own == FNow.OwnSizes.end()) return;
  const TMonitor* Monitor = MonitorNamed(Look.Monitors(), DeviceName);
  if (!Monitor || !HasThePicturesSize(*Monitor)) return;
  FNow.Desktop->SetMode(*Monitor, Own->second, TDesktop::kBitsAsTheyAre);
  Look.Changed();
}

// Before full screen takes the monitor: its size, unless it has the
// picture's already (a device made anew before the runtime gave the old
// one's mode back), which keeps the size noted before.
void TCarouselDisplay::NoteTheOwnSize(const TMonitor* Monitor) {
  if (Monitor && !HasThePicturesSize(*Monitor))
    FNow.OwnSizes[Monitor->DeviceName] = SizeOf(Monitor->Area);
}

TDisplayFate TCarouselDisplay::StartFrame() {
  if (!FNow.Device) return TDisplayFate::Shows;
  const TStep Step(FNow);
  TDesktopLook Look(*FNow.Desktop);
  NoteTimeAway(Look);
  LookForUntoldChanges(Look);
  if (FNow.DisplayChanged && FollowDisplay(Look) == TDisplayFate::LostForGood)
    return TDisplayFate::LostForGood;
  switch (FNow.Device->StartFrame()) {
    case TFrameStart::NothingToDraw: return TDisplayFate::Shows;
    case TFrameStart::FellBackToWindow:
      Look.Changed();
      TakeTheDevicesMode(Look);
      return TDisplayFate::Shows;
    case TFrameStart::NeedsNewDevice:
      // Away, the desktop keeps its own mode: the new device waits for the carousel.
      return FNow.Away ? TDisplayFate::Shows : Renew(Look);
    case TFrameStart::Drawing: break;
  }
  if (FNow.MovedWithoutFrame && !FNow.Form->InMoveLoop()) FrameAgainWhereItFits(Look);
  return FollowTheChoice(Look);
}

// A new device in Mode (full screen, else the window) on the adapter of the
// monitor it goes to, else in the window on Fallback, and both images read
// again into new textures. The old textures go before the old device, and
// the old device before the new one takes the display. The animation goes on
// where it was.
TDisplayFate TCarouselDisplay::Remake(TDisplayMode Mode, TDesktopLook& Look,
                                      std::optional<UINT> Fallback) {
  Close();
  Look.Changed();
  FNow.DeviceIsARenewal = false;
  if (!MakeDevice(Mode, Look, Fallback)) return TDisplayFate::LostForGood;
  LoadTextures();
  return TDisplayFate::Shows;
}

// After a driver error, or when no mode would take the device back: a new
// device in the mode the user has, once for each trouble.
TDisplayFate TCarouselDisplay::Renew(TDesktopLook& Look) {
  if (FNow.DeviceIsARenewal && !FNow.Device->HasPresented()) {
    Close();
    return TDisplayFate::LostForGood;
  }
  const TDisplayFate Fate = Remake(FChoice.Mode, Look);
  FNow.DeviceIsARenewal = true;
  return Fate;
}

// A desktop that cannot tell its monitors is looked at again at the next
// frame. In the window, the window is placed again; full screen, below.
TDisplayFate TCarouselDisplay::FollowDisplay(TDesktopLook& Look) {
  if (Look.Monitors().empty()) return TDisplayFate::Shows;
  if (FNow.Device->Mode() == TDisplayMode::FullScreen) return FollowDisplayFullScreen(Look);
  FNow.DisplayChanged = false;
  PlaceWindow(Look);
  return TDisplayFate::Shows;
}

// A device whose monitor the desktop no longer has is made anew, full screen
// on the monitor that holds the window now; a monitor that lost the mode to
// another program gets it back, once, and the device is reset in it; where
// the display then still lacks it, the carousel goes on in its window. A
// minimised one waits until it is back.
TDisplayFate TCarouselDisplay::FollowDisplayFullScreen(TDesktopLook& Look) {
  if (IsIconic(FNow.Form->Handle())) return TDisplayFate::Shows;
  FNow.DisplayChanged = false;
  const TMonitors& Monitors = Look.Monitors();
  const TMonitor* Monitor = DeviceMonitor(Monitors);
  if (!Monitor) return Remake(TDisplayMode::FullScreen, Look);
  if (HasThePicturesSize(*Monitor)) {
    FNow.ModeSetForTheChange = false;
    FitFullScreen(*FNow.Form, Monitor->Area, Monitors);
    return TDisplayFate::Shows;
  }
  // Not every runtime notices, nor takes the mode back on a Reset: it is
  // set here, as the device set it, and looked at again at the next frame.
  if (FNow.ModeSetForTheChange || !FNow.Desktop->SetMode(*Monitor, kPictureSize, kBitsPerPixel))
    return LeaveFullScreen(Look);
  FNow.ModeSetForTheChange = true;
  FNow.ModeSetOn = Monitor->DeviceName;
  FNow.DisplayChanged = true;
  FNow.Device->ModeLost();
  return TDisplayFate::Shows;
}

// The display no longer has the full-screen mode: the carousel goes on in
// its window, which is the user's mode from then on.
TDisplayFate TCarouselDisplay::LeaveFullScreen(TDesktopLook& Look) {
  FChoice.Mode = TDisplayMode::Window;
  return Switch(Look);
}

// Runtimes minimise a full-screen window when another program takes the
// foreground; not all give the desktop its own mode back meanwhile. It is
// given once a time away, and only while the monitor still has the
// carousel's mode: whatever set another since is left alone. Back, the
// display change it made takes the mode again.
void TCarouselDisplay::NoteTimeAway(TDesktopLook& Look) {
  const bool Away =
      FNow.Device->Mode() == TDisplayMode::FullScreen && IsIconic(FNow.Form->Handle());
  if (Away && !FNow.Away) {
    const TMonitor* Monitor = DeviceMonitor(Look.Monitors());
    if (Monitor && HasThePicturesSize(*Monitor)) GiveBackTheOwnMode(Monitor->DeviceName, Look);
  }
  FNow.Away = Away;
}

// In the window only: full screen follows the display by its messages.
// Asking the system for its monitors costs a little (some 0.1 ms under
// Wine), so it is asked once every kFramesBetweenMonitorLooks frames.
void TCarouselDisplay::LookForUntoldChanges(TDesktopLook& Look) {
  if (FNow.DisplayChanged || FNow.Device->Mode() != TDisplayMode::Window ||
      IsIconic(FNow.Form->Handle()))
    return;
  if (++FNow.FramesSinceMonitorLook < kFramesBetweenMonitorLooks) return;
  FNow.FramesSinceMonitorLook = 0;
  if (!SameLayout(Look.Monitors(), FNow.PlacedOn)) FNow.DisplayChanged = true;
}

void TCarouselDisplay::FrameAgainWhereItFits(TDesktopLook& Look) {
  FNow.MovedWithoutFrame = false;
  if (FNow.Device->Mode() != TDisplayMode::Window || FNow.Form->BorderStyle() != bsNone) return;
  if (FramedThere(*FNow.Form, kPictureSize, FChoice.Place, Look.Monitors())) PlaceWindow(Look);
}

void TCarouselDisplay::WindowMoved() {
  if (!FNow.Device || FNow.StepsUnderWay > 0 || FNow.Device->Mode() != TDisplayMode::Window) return;
  const auto Place = PlaceOfTheWindow(*FNow.Form);
  if (!Place) return;
  if (!FNow.Form->InMoveLoop()) {
    // Restored, or shown again, where the carousel put it.
    if (FNow.PutAt && SameCorner(*Place, *FNow.PutAt)) return;
    // The system moves windows as the display changes: a move then is not the user's.
    if (FNow.DisplayChanged) return;
    TDesktopLook Look(*FNow.Desktop);
    if (!SameLayout(Look.Monitors(), FNow.PlacedOn)) return;
  }
  FChoice.Place = *Place;
  if (FNow.Form->BorderStyle() == bsNone) FNow.MovedWithoutFrame = true;
}

void TCarouselDisplay::Close() {
  if (!FNow.Device) return;
  FNow.Device->DisposeTexture(BackTex);
  FNow.Device->DisposeTexture(SheetTex);
  BackTex = SheetTex = nullptr;
  FNow.Device->Shutdown();
  // Lets go of the texture bound last too.
  FNow.Device.reset();
  Device = nullptr;
}

// Whatever the runtime did to the window on the way (hidden it, given it its
// own style, left it inactive), it is the carousel's again, shaped for the
// mode the device is in on the display as it is now: what the display
// changes sent on the way asked for.
void TCarouselDisplay::ShapeWindow(TDesktopLook& Look) {
  const TMonitors& Monitors = Look.Monitors();
  bool WithoutTheMode = false;
  if (FNow.Device->Mode() == TDisplayMode::FullScreen) {
    if (const TMonitor* Monitor = DeviceMonitor(Monitors)) {
      FitFullScreen(*FNow.Form, Monitor->Area, Monitors);
      WithoutTheMode = !HasThePicturesSize(*Monitor);
    }
  } else {
    PlaceWindow(Look);
  }
  FNow.Form->EnsureShown();
  // A change on the way that left the device's monitor without the picture's
  // size is followed at the next frame as any other: the mode set once, else
  // the window. (Under load, a new full-screen device was seen on a monitor
  // that had its own size again when the device was made.)
  if (!Monitors.empty() && !(FNow.DisplayChanged && WithoutTheMode)) FNow.DisplayChanged = false;
}

void TCarouselDisplay::PlaceWindow(TDesktopLook& Look) {
  FNow.PlacedOn = Look.Monitors();
  FNow.PutAt = FitWindowed(*FNow.Form, kPictureSize, FChoice.Place, FNow.PlacedOn);
}
