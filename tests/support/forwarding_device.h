// A device that passes every operation on to another one, owned or merely
// borrowed, with hooks around the operations that tests and benchmarks
// watch: the frame's Flip (read the back buffer before it, count frames
// after it) and the texture calls of a load (time them).
#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "gfx/gfx_device.h"

class TForwardingDevice : public TGfxDevice {
 public:
  // Called with the name of the operation ("Flip", "NewTexture",
  // "WritePixels", ...) just before it is passed on and just after.
  using THook = std::function<void(const char* Operation)>;

  explicit TForwardingDevice(TGfxDevice& Inner) : FInner(Inner) {}
  explicit TForwardingDevice(std::unique_ptr<TGfxDevice> Inner)
      : FOwned(std::move(Inner)), FInner(*FOwned) {}

  THook Before;
  THook After;

  void Shutdown() override {
    return Forward("Shutdown", [&] { FInner.Shutdown(); });
  }
  bool Initialize(std::int32_t Width, std::int32_t Height, std::int32_t BitsPerPixel,
                  bool FullScreen) override {
    return Forward("Initialize",
                   [&] { return FInner.Initialize(Width, Height, BitsPerPixel, FullScreen); });
  }
  void SetBlendMode(TBlendMode Mode) override {
    return Forward("SetBlendMode", [&] { FInner.SetBlendMode(Mode); });
  }
  void SetDrawOrigin(TDrawOrigin Origin) override {
    return Forward("SetDrawOrigin", [&] { FInner.SetDrawOrigin(Origin); });
  }
  PTextureInfo NewTexture(std::int32_t Width, std::int32_t Height) override {
    return Forward("NewTexture", [&] { return FInner.NewTexture(Width, Height); });
  }
  bool DisposeTexture(PTextureInfo Info) override {
    return Forward("DisposeTexture", [&] { return FInner.DisposeTexture(Info); });
  }
  bool WritePixels(PTextureInfo Info, const void* Bits, std::int32_t Width, std::int32_t Height,
                   std::int32_t BitsPerPixel, std::int32_t Pitch) override {
    return Forward("WritePixels", [&] {
      return FInner.WritePixels(Info, Bits, Width, Height, BitsPerPixel, Pitch);
    });
  }
  bool GetTextureSize(PTextureInfo Info, std::int32_t* Width, std::int32_t* Height) override {
    return Forward("GetTextureSize", [&] { return FInner.GetTextureSize(Info, Width, Height); });
  }
  bool ClearScreen(D3DCOLOR Color) override {
    return Forward("ClearScreen", [&] { return FInner.ClearScreen(Color); });
  }
  bool DrawSprite(std::int32_t X, std::int32_t Y, PTextureInfo Info, std::int32_t SrcX,
                  std::int32_t SrcY, std::int32_t SrcW, std::int32_t SrcH, std::uint32_t Alpha,
                  std::uint32_t Bright, std::int32_t Scale) override {
    return Forward("DrawSprite", [&] {
      return FInner.DrawSprite(X, Y, Info, SrcX, SrcY, SrcW, SrcH, Alpha, Bright, Scale);
    });
  }
  bool BeginDraw() override {
    return Forward("BeginDraw", [&] { return FInner.BeginDraw(); });
  }
  bool EndDraw() override {
    return Forward("EndDraw", [&] { return FInner.EndDraw(); });
  }
  bool Flip() override {
    return Forward("Flip", [&] { return FInner.Flip(); });
  }

 private:
  template <typename TCall>
  auto Forward(const char* Operation, TCall&& Call) -> std::invoke_result_t<TCall&> {
    if (Before) Before(Operation);
    if constexpr (std::is_void_v<std::invoke_result_t<TCall&>>) {
      Call();
      if (After) After(Operation);
    } else {
      auto Result = Call();
      if (After) After(Operation);
      return Result;
    }
  }

  std::unique_ptr<TGfxDevice> FOwned;  // empty when the inner device is borrowed
  TGfxDevice& FInner;
};
