// A TGfxDevice that records every call with its arguments and keeps the
// pixels written to its textures. Textures are plain records without a
// Direct3D texture behind them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "gfx/gfx_device.h"
#include "tests/support/device_calls.h"

// Each override appends an entry to Calls before it checks its arguments or does any work, so a
// refused call is logged too. Calls is therefore one sequence across all operations, which can be
// read whole, as names through Names, or by type through CallsOf. NewTexture hands a heap record
// to the caller, who gives it back through DisposeTexture.
class TRecordingDevice : public TGfxDevice {
 public:
  std::vector<TDeviceCall> Calls;
  // While set, NewTexture logs the request but returns null and leaves LivingTextures unchanged.
  bool FailNewTexture = false;
  // Pixels of the last WritePixels call, top row first, Width * Height words.
  std::vector<std::uint32_t> WrittenPixels;
  // Two textures made and one disposed of leave 1; a null DisposeTexture does not count.
  std::int32_t LivingTextures = 0;

  ~TRecordingDevice() override = default;

  void Shutdown() override { Record(TShutdownCall{}); }
  bool Initialize(std::int32_t Width, std::int32_t Height, std::int32_t BitsPerPixel,
                  bool FullScreen) override {
    Record(TInitializeCall{Width, Height, BitsPerPixel, FullScreen});
    return true;
  }
  void SetBlendMode(TBlendMode Mode) override { Record(TSetBlendModeCall{Mode}); }
  void SetDrawOrigin(TDrawOrigin Origin) override { Record(TSetDrawOriginCall{Origin}); }
  PTextureInfo NewTexture(std::int32_t Width, std::int32_t Height) override {
    Record(TNewTextureCall{Width, Height});
    if (FailNewTexture) return nullptr;
    ++LivingTextures;
    return new TTextureInfo{Width, Height, Width, Height, D3DFMT_A8R8G8B8, nullptr};
  }
  bool DisposeTexture(PTextureInfo Info) override {
    // Logged ahead of the delete; a pointer taken from any entry must not be followed once its
    // texture is disposed of.
    Record(TDisposeTextureCall{Info});
    if (!Info) return false;
    --LivingTextures;
    delete Info;
    return true;
  }
  bool WritePixels(PTextureInfo Info, const void* Bits, std::int32_t Width, std::int32_t Height,
                   std::int32_t BitsPerPixel, std::int32_t Pitch) override {
    Record(TWritePixelsCall{Info, Width, Height, BitsPerPixel, Pitch});
    if (!Info) return false;
    // Cleared before the depth check, so a write that is not 32-bit leaves this empty, while a
    // null Info keeps the previous pixels.
    WrittenPixels.clear();
    if (BitsPerPixel != 32) return true;
    for (std::int32_t Y = 0; Y < Height; ++Y) {
      // Pitch counts bytes and may exceed 4 * Width: with Width 3 and Pitch 16, row 2 starts at
      // byte 32 and the last 4 bytes of each row are skipped.
      const auto* Row = static_cast<const unsigned char*>(Bits) + std::ptrdiff_t{Y} * Pitch;
      for (std::int32_t X = 0; X < Width; ++X) {
        std::uint32_t Pixel;
        // Copied bytewise because Bits need not be aligned for a 32-bit read.
        std::memcpy(&Pixel, Row + 4 * std::ptrdiff_t{X}, 4);
        WrittenPixels.push_back(Pixel);
      }
    }
    return true;
  }
  bool GetTextureSize(PTextureInfo Info, std::int32_t* Width, std::int32_t* Height) override {
    Record(TGetTextureSizeCall{Info});
    if (!Info) return false;
    if (Width) *Width = Info->Width;
    if (Height) *Height = Info->Height;
    return true;
  }
  bool ClearScreen(D3DCOLOR Color) override {
    Record(TClearScreenCall{Color});
    return true;
  }
  bool DrawSprite(std::int32_t X, std::int32_t Y, PTextureInfo Info, std::int32_t SrcX,
                  std::int32_t SrcY, std::int32_t SrcW, std::int32_t SrcH, std::uint32_t Alpha,
                  std::uint32_t Bright, std::int32_t Scale) override {
    Record(TDrawSpriteCall{X, Y, Info, SrcX, SrcY, SrcW, SrcH, Alpha, Bright, Scale});
    return Info != nullptr;
  }
  bool BeginDraw() override {
    Record(TBeginDrawCall{});
    return true;
  }
  bool EndDraw() override {
    Record(TEndDrawCall{});
    return true;
  }
  bool Flip() override {
    Record(TFlipCall{});
    return true;
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> Result;
    for (const auto& Call : Calls) Result.push_back(NameOf(Call));
    return Result;
  }

  // The calls of one operation, in the order they were made.
  template <class TCall>
  std::vector<TCall> CallsOf() const {
    std::vector<TCall> Found;
    // get_if gives null for an entry of another type, which skips it; matches are copied, so the
    // result stays valid when Calls grows.
    for (const auto& Call : Calls)
      if (const auto* Made = std::get_if<TCall>(&Call)) Found.push_back(*Made);
    return Found;
  }

 private:
  void Record(TDeviceCall Call) { Calls.push_back(Call); }
};
