// The calls a TGfxDevice receives, one record per operation with its
// arguments named and in the operation's order, as the recording device
// keeps them and the tests write what they expect. A failed comparison
// prints a record as the call it stands for.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <variant>

#include "gfx/gfx_device.h"

// The pattern for all records here: a static name that takes no part in comparison, a defaulted
// field-by-field equality, and a PrintTo friend found through the argument's type. Having no
// fields, two of these are always equal.
struct TShutdownCall {
  static constexpr const char* kName = "Shutdown";
  bool operator==(const TShutdownCall&) const = default;
  friend void PrintTo(const TShutdownCall& Call, std::ostream* Out);
};
struct TInitializeCall {
  static constexpr const char* kName = "Initialize";
  // The records are aggregates, so expected values are written by position, as in {640, 480, 32,
  // true}. Reordering fields would silently change what such a list means.
  std::int32_t Width, Height, BitsPerPixel;
  bool FullScreen;
  bool operator==(const TInitializeCall&) const = default;
  friend void PrintTo(const TInitializeCall& Call, std::ostream* Out);
};
struct TSetBlendModeCall {
  static constexpr const char* kName = "SetBlendMode";
  TBlendMode Mode;
  bool operator==(const TSetBlendModeCall&) const = default;
  friend void PrintTo(const TSetBlendModeCall& Call, std::ostream* Out);
};
struct TSetDrawOriginCall {
  static constexpr const char* kName = "SetDrawOrigin";
  TDrawOrigin Origin;
  bool operator==(const TSetDrawOriginCall&) const = default;
  friend void PrintTo(const TSetDrawOriginCall& Call, std::ostream* Out);
};
struct TNewTextureCall {
  static constexpr const char* kName = "NewTexture";
  // Only the requested size is kept; the texture handed back is not part of the record.
  std::int32_t Width, Height;
  bool operator==(const TNewTextureCall&) const = default;
  friend void PrintTo(const TNewTextureCall& Call, std::ostream* Out);
};
struct TDisposeTextureCall {
  static constexpr const char* kName = "DisposeTexture";
  // Tells which texture was given, and nothing of its size or contents.
  PTextureInfo Info;
  bool operator==(const TDisposeTextureCall&) const = default;
  friend void PrintTo(const TDisposeTextureCall& Call, std::ostream* Out);
};
// The pixels themselves are kept apart (TRecordingDevice::WrittenPixels).
struct TWritePixelsCall {
  // Two writes of the same shape to the same texture compare equal even if their pixels differ, so
  // a check of the contents needs the pixels kept apart.
  static constexpr const char* kName = "WritePixels";
  PTextureInfo Info;
  // Pitch has its own field because a source row can be longer than its width and depth require.
  std::int32_t Width, Height, BitsPerPixel, Pitch;
  bool operator==(const TWritePixelsCall&) const = default;
  friend void PrintTo(const TWritePixelsCall& Call, std::ostream* Out);
};
// Records the question only, not the size that was answered.
struct TGetTextureSizeCall {
  static constexpr const char* kName = "GetTextureSize";
  PTextureInfo Info;
  bool operator==(const TGetTextureSizeCall&) const = default;
  friend void PrintTo(const TGetTextureSizeCall& Call, std::ostream* Out);
};
struct TClearScreenCall {
  static constexpr const char* kName = "ClearScreen";
  // Printed in hexadecimal, unlike the numbers in the other records.
  D3DCOLOR Color;
  bool operator==(const TClearScreenCall&) const = default;
  friend void PrintTo(const TClearScreenCall& Call, std::ostream* Out);
};
// Equality covers all ten values, so a single differing one makes an expected draw fail to match.
struct TDrawSpriteCall {
  static constexpr const char* kName = "DrawSprite";
  std::int32_t X, Y;
  PTextureInfo Info;
  // The source rectangle is a corner and a size, not two corners.
  std::int32_t SrcX, SrcY, SrcW, SrcH;
  std::uint32_t Alpha, Bright;
  std::int32_t Scale;
  bool operator==(const TDrawSpriteCall&) const = default;
  friend void PrintTo(const TDrawSpriteCall& Call, std::ostream* Out);
};
// Has no fields, yet it never equals a TEndDrawCall inside a TDeviceCall: a variant compares which
// alternative it holds before the contents.
struct TBeginDrawCall {
  static constexpr const char* kName = "BeginDraw";
  bool operator==(const TBeginDrawCall&) const = default;
  friend void PrintTo(const TBeginDrawCall& Call, std::ostream* Out);
};
struct TEndDrawCall {
  static constexpr const char* kName = "EndDraw";
  bool operator==(const TEndDrawCall&) const = default;
  friend void PrintTo(const TEndDrawCall& Call, std::ostream* Out);
};
// As with the other empty records, only its place in the sequence of calls carries information.
struct TFlipCall {
  static constexpr const char* kName = "Flip";
  bool operator==(const TFlipCall&) const = default;
  friend void PrintTo(const TFlipCall& Call, std::ostream* Out);
};

using TDeviceCall =
    std::variant<TShutdownCall, TInitializeCall, TSetBlendModeCall, TSetDrawOriginCall,
                 TNewTextureCall, TDisposeTextureCall, TWritePixelsCall, TGetTextureSizeCall,
                 TClearScreenCall, TDrawSpriteCall, TBeginDrawCall, TEndDrawCall, TFlipCall>;

// The operation's name, as TGfxDevice declares it.
std::string NameOf(const TDeviceCall& Call);
