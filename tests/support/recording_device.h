// A TGfxDevice that records every call with its arguments and keeps the
// pixels written to its textures. Textures are plain records without a
// Direct3D texture behind them.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gfx/gfx_device.h"

struct TDeviceCall {
  std::string Name;
  std::vector<std::int64_t> Args;  // integer arguments in declaration order
  PTextureInfo Info = nullptr;
  bool operator==(const TDeviceCall&) const = default;
};

class TRecordingDevice : public TGfxDevice {
 public:
  std::vector<TDeviceCall> Calls;
  bool FailNewTexture = false;
  // Pixels of the last WritePixels call, top row first, Width * Height words.
  std::vector<std::uint32_t> WrittenPixels;
  std::int32_t LivingTextures = 0;

  ~TRecordingDevice() override = default;

  void Shutdown() override { Record("Shutdown", {}); }
  bool Initialize(std::int32_t Width, std::int32_t Height, std::int32_t BitsPerPixel,
                  bool FullScreen) override {
    Record("Initialize", {Width, Height, BitsPerPixel, FullScreen});
    return true;
  }
  void SetBlendMode(TBlendMode Mode) override { Record("SetBlendMode", {Mode}); }
  void SetDrawOrigin(TDrawOrigin Origin) override { Record("SetDrawOrigin", {Origin}); }
  PTextureInfo NewTexture(std::int32_t Width, std::int32_t Height) override {
    Record("NewTexture", {Width, Height});
    if (FailNewTexture) return nullptr;
    ++LivingTextures;
    return new TTextureInfo{Width, Height, Width, Height, D3DFMT_A8R8G8B8, nullptr};
  }
  bool DisposeTexture(PTextureInfo Info) override {
    Record("DisposeTexture", {}, Info);
    if (!Info) return false;
    --LivingTextures;
    delete Info;
    return true;
  }
  bool WritePixels(PTextureInfo Info, const void* Bits, std::int32_t Width, std::int32_t Height,
                   std::int32_t BitsPerPixel, std::int32_t Pitch) override {
    Record("WritePixels", {Width, Height, BitsPerPixel, Pitch}, Info);
    if (!Info) return false;
    WrittenPixels.clear();
    if (BitsPerPixel != 32) return true;
    for (std::int32_t Y = 0; Y < Height; ++Y) {
      const auto* Row = static_cast<const unsigned char*>(Bits) + std::ptrdiff_t{Y} * Pitch;
      for (std::int32_t X = 0; X < Width; ++X) {
        std::uint32_t Pixel;
        std::memcpy(&Pixel, Row + 4 * std::ptrdiff_t{X}, 4);
        WrittenPixels.push_back(Pixel);
      }
    }
    return true;
  }
  bool GetTextureSize(PTextureInfo Info, std::int32_t* Width, std::int32_t* Height) override {
    Record("GetTextureSize", {}, Info);
    if (!Info) return false;
    if (Width) *Width = Info->Width;
    if (Height) *Height = Info->Height;
    return true;
  }
  bool ClearScreen(D3DCOLOR Color) override {
    Record("ClearScreen", {Color});
    return true;
  }
  bool DrawSprite(std::int32_t X, std::int32_t Y, PTextureInfo Info, std::int32_t SrcX,
                  std::int32_t SrcY, std::int32_t SrcW, std::int32_t SrcH, std::uint32_t Alpha,
                  std::uint32_t Bright, std::int32_t Scale) override {
    Record("DrawSprite", {X, Y, SrcX, SrcY, SrcW, SrcH, Alpha, Bright, Scale}, Info);
    return Info != nullptr;
  }
  bool BeginDraw() override {
    Record("BeginDraw", {});
    return true;
  }
  bool EndDraw() override {
    Record("EndDraw", {});
    return true;
  }
  bool Flip() override {
    Record("Flip", {});
    return true;
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> Result;
    for (const auto& Call : Calls) Result.push_back(Call.Name);
    return Result;
  }

 private:
  void Record(const char* Name, std::vector<std::int64_t> Args, PTextureInfo Info = nullptr) {
    Calls.push_back({Name, std::move(Args), Info});
  }
};
