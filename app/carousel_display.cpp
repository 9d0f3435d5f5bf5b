#include "app/carousel_display.h"

#include "app/Unit1_frame.h"
#include "app/carousel_window.h"
#include "imaging/texture_file.h"

namespace {

constexpr std::int32_t kBitsPerPixel = 32;

}  // namespace

bool TCarouselDisplay::Open(TForm& Form) {
  FForm = &Form;
  FRenewed = false;
  FPlace.reset();
  if (!MakeDevice()) return false;
  LoadTextures();
  return true;
}

// Full screen where the display can switch to the picture's size; else a
// window with a client area of that size, one screen pixel per texel all the
// same.
bool TCarouselDisplay::MakeDevice() {
  FDevice = std::make_unique<TD3DDevice>(FForm->Handle());
  Device = FDevice.get();
  if (!InitializeDevice(true)) {
    // The window the device presents into is shaped before it is made.
    FitWindowed(*FForm, kPictureSize, WantedPlace());
    if (!InitializeDevice(false)) {
      Close();
      return false;
    }
  }
  FitWindowToMode();
  return true;
}

bool TCarouselDisplay::InitializeDevice(bool FullScreen) {
  FChangingMode = true;
  const bool Made =
      FDevice->Initialize(kPictureSize.cx, kPictureSize.cy, kBitsPerPixel, FullScreen);
  FChangingMode = false;
  return Made;
}

void TCarouselDisplay::LoadTextures() {
  SheetTex = LoadTextureFromFile(Device, "./cardring.bmp");
  BackTex = LoadTextureFromFile(Device, "./back.bmp");
}

bool TCarouselDisplay::SwitchMode() {
  if (!FDevice) return true;
  if (!FDevice->FullScreen()) RememberPlace();
  FChangingMode = true;
  const bool Switched = FDevice->SwitchMode();
  FChangingMode = false;
  if (!Switched) return true;
  if (FDevice->NeedsNewDevice()) return Renew();
  FitWindowToMode();
  return true;
}

bool TCarouselDisplay::StartFrame() {
  if (!FDevice) return true;
  switch (FDevice->StartFrame()) {
    case TFrameStart::Drawing:
    case TFrameStart::NothingToDraw: return true;
    case TFrameStart::FellBackToWindow: FitWindowToMode(); return true;
    case TFrameStart::NeedsNewDevice: return Renew();
  }
  return true;
}

// After a driver error, or when no mode would take the device back: a new
// device, full screen or else in the window as at start-up, and both images
// read again into new textures. The old textures go before the old device,
// and the old device before the new one takes the display.
bool TCarouselDisplay::Renew() {
  const bool FailedBefore = FRenewed && !FDevice->HasPresented();
  Close();
  if (FailedBefore || !MakeDevice()) return false;
  FRenewed = true;
  LoadTextures();
  return true;
}

void TCarouselDisplay::DisplayChanged() {
  if (!FDevice || FChangingMode || FDevice->FullScreen()) return;
  RememberPlace();
  FitWindowed(*FForm, kPictureSize, WantedPlace());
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
// own style, left it inactive), it is the carousel's again.
void TCarouselDisplay::FitWindowToMode() {
  if (FDevice->FullScreen()) FitFullScreen(*FForm);
  else FitWindowed(*FForm, kPictureSize, WantedPlace());
  FForm->EnsureShown();
}

void TCarouselDisplay::RememberPlace() {
  if (const auto Place = FramedWindowPlace(*FForm)) FPlace = Place;
}

POINT TCarouselDisplay::WantedPlace() const {
  return FPlace.value_or(POINT{FForm->Properties().Left, FForm->Properties().Top});
}
