// The carousel's module state, saved when the scope begins and put back
// when it ends: the scene objects (Device, SheetTex, BackTex), the
// animation (FrameCount, Swing, CurIndex), the keyboard (AsyncKeyState,
// KeyDownReached, PressesAwaitingKeyDown), the Direct3D entry point (Direct3DCreate9Function)
// and the desktop the main form gives its display (CarouselDesktop). A
// test or benchmark that changes any of it holds one, so that what it set
// goes with it.
#pragma once

#include <memory>

class TSavedCarouselState {
 public:
  TSavedCarouselState();
  ~TSavedCarouselState();
  TSavedCarouselState(const TSavedCarouselState&) = delete;
  TSavedCarouselState& operator=(const TSavedCarouselState&) = delete;

 private:
  // Kept out of the header, so that its users do not see the module's
  // globals (names like Device) unless they include the module themselves.
  struct TValues;
  std::unique_ptr<TValues> FValues;
};
