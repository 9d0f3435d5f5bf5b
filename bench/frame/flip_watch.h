// A device that forwards every call to the device it owns and tells an
// observer when a Flip has returned: each frame of the running program ends
// with exactly one Flip, so this counts the ticks that reached RenderFrame.
#pragma once

#include <functional>
#include <memory>

#include "gfx/gfx_device.h"

// Sits between the frame code and another device, so that frames can be watched without changing
// the drawing code. Arguments and results pass through untouched, texture handles included, and
// the only state here is the inner device and the callback. Flip alone does more: it runs the
// callback synchronously, before its caller gets the result.
class TFlipWatch : public TGfxDevice {
 public:
  // Takes ownership of Inner, which must come from new and have no other owner, since the
  // unique_ptr deletes it.
  TFlipWatch(TGfxDevice* Inner, std::function<void()> OnFlipped)
      : FInner(Inner), FOnFlipped(std::move(OnFlipped)) {}

  // The inner device object outlives this call; it is deleted with the watch.
  void Shutdown() override { FInner->Shutdown(); }
  bool Initialize(std::int32_t Width, std::int32_t Height, std::int32_t BitsPerPixel,
                  bool FullScreen) override {
    return FInner->Initialize(Width, Height, BitsPerPixel, FullScreen);
  }
  void SetBlendMode(TBlendMode Mode) override { FInner->SetBlendMode(Mode); }
  void SetDrawOrigin(TDrawOrigin Origin) override { FInner->SetDrawOrigin(Origin); }
  PTextureInfo NewTexture(std::int32_t Width, std::int32_t Height) override {
    return FInner->NewTexture(Width, Height);
  }
  bool DisposeTexture(PTextureInfo Info) override { return FInner->DisposeTexture(Info); }
  bool WritePixels(PTextureInfo Info, const void* Bits, std::int32_t Width, std::int32_t Height,
                   std::int32_t BitsPerPixel, std::int32_t Pitch) override {
    return FInner->WritePixels(Info, Bits, Width, Height, BitsPerPixel, Pitch);
  }
  bool GetTextureSize(PTextureInfo Info, std::int32_t* Width, std::int32_t* Height) override {
    return FInner->GetTextureSize(Info, Width, Height);
  }
  bool ClearScreen(D3DCOLOR Color) override { return FInner->ClearScreen(Color); }
  bool DrawSprite(std::int32_t X, std::int32_t Y, PTextureInfo Info, std::int32_t SrcX,
                  std::int32_t SrcY, std::int32_t SrcW, std::int32_t SrcH, std::uint32_t Alpha,
                  std::uint32_t Bright, std::int32_t Scale) override {
    return FInner->DrawSprite(X, Y, Info, SrcX, SrcY, SrcW, SrcH, Alpha, Bright, Scale);
  }
  bool BeginDraw() override { return FInner->BeginDraw(); }
  bool EndDraw() override { return FInner->EndDraw(); }
  bool Flip() override {
    const bool Flipped = FInner->Flip();
    // Runs after a Flip that returned false too, so a count kept here includes those frames. An
    // empty function would throw std::bad_function_call.
    FOnFlipped();
    return Flipped;
  }

 private:
  std::unique_ptr<TGfxDevice> FInner;
  std::function<void()> FOnFlipped;
};
