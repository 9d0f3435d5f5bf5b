/*
 * Copies a set of global variables on construction and assigns them all back on destruction. The
 * copies are shallow: a device, texture or desktop that was current at the start must still exist
 * when the scope ends, and one set meanwhile is not freed here.
 */
#include "tests/support/saved_carousel_state.h"

#include <cstdint>

#include "app/Unit1_frame.h"
#include "app/desktop.h"
#include "gfx/d3d9_device.h"

// An aggregate filled by position: the constructor's arguments must keep this order, and a new
// field also needs a line in the destructor.
struct TSavedCarouselState::TValues {
  TGfxDevice* Device;
  PTextureInfo SheetTex, BackTex;
  std::int32_t FrameCount, Swing, CurIndex;
  TAsyncKeyState AsyncKeyState;
  TKeyDownReached KeyDownReached;
  TPressesAwaitingKeyDown PressesAwaitingKeyDown;
  TDirect3DCreate9 Direct3DCreate9Function;
  TDesktop* CarouselDesktop;
};

TSavedCarouselState::TSavedCarouselState()
    : FValues(std::make_unique<TValues>(::Device, ::SheetTex, ::BackTex, ::FrameCount, ::Swing,
                                        ::CurIndex, ::AsyncKeyState, ::KeyDownReached,
                                        ::PressesAwaitingKeyDown, ::Direct3DCreate9Function,
                                        ::CarouselDesktop)) {}

TSavedCarouselState::~TSavedCarouselState() {
  ::Device = FValues->Device;
  ::SheetTex = FValues->SheetTex;
  ::BackTex = FValues->BackTex;
  ::FrameCount = FValues->FrameCount;
  ::Swing = FValues->Swing;
  ::CurIndex = FValues->CurIndex;
  ::AsyncKeyState = FValues->AsyncKeyState;
  ::KeyDownReached = FValues->KeyDownReached;
  ::PressesAwaitingKeyDown = FValues->PressesAwaitingKeyDown;
  ::Direct3DCreate9Function = FValues->Direct3DCreate9Function;
  ::CarouselDesktop = FValues->CarouselDesktop;
}
