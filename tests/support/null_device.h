// A device that draws nothing and records nothing, so that a frame through
// it costs only the frame logic and the virtual calls. Texture sizes are
// answered from the record, so the background is tiled as on a real device.
#pragma once

#include "gfx/gfx_device.h"

class TNullDevice : public TGfxDevice {
 public:
  void Shutdown() override {}
  bool Initialize(std::int32_t, std::int32_t, std::int32_t, bool) override { return true; }
  void SetBlendMode(TBlendMode) override {}
  void SetDrawOrigin(TDrawOrigin) override {}
  PTextureInfo NewTexture(std::int32_t Width, std::int32_t Height) override {
    return new TTextureInfo{Width, Height, Width, Height, D3DFMT_A8R8G8B8, nullptr};
  }
  bool DisposeTexture(PTextureInfo Info) override {
    delete Info;
    return Info != nullptr;
  }
  bool WritePixels(PTextureInfo Info, const void*, std::int32_t, std::int32_t, std::int32_t,
                   std::int32_t) override {
    return Info != nullptr;
  }
  bool GetTextureSize(PTextureInfo Info, std::int32_t* Width, std::int32_t* Height) override {
    if (!Info) return false;
    if (Width) *Width = Info->Width;
    if (Height) *Height = Info->Height;
    return true;
  }
  bool ClearScreen(D3DCOLOR) override { return true; }
  bool DrawSprite(std::int32_t, std::int32_t, PTextureInfo Info, std::int32_t, std::int32_t,
                  std::int32_t, std::int32_t, std::uint32_t, std::uint32_t, std::int32_t) override {
    return Info != nullptr;
  }
  bool BeginDraw() override { return true; }
  bool EndDraw() override { return true; }
  bool Flip() override { return true; }
};
