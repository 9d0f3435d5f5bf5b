// The abstract 2D graphics device: display set-up, textures and sprites.
// Callers see only this interface; TD3DDevice (d3d9_device.h) is the one
// implementation, constructed from a window handle.
#pragma once

#include <cstdint>

#include <d3d9.h>
#include <wrl/client.h>

// How a drawn pixel meets the screen.
using TBlendMode = std::uint8_t;
inline constexpr TBlendMode bmOpaque = 0;
inline constexpr TBlendMode bmAlphaTest = 1;
inline constexpr TBlendMode bmAlphaBlend = 2;

// What the X, Y of DrawSprite designate.
using TDrawOrigin = std::uint8_t;
inline constexpr TDrawOrigin doTopLeft = 0;
inline constexpr TDrawOrigin doCenter = 1;

// One texture of a device. Made only by NewTexture, freed only by
// DisposeTexture of the same device; callers hold it by PTextureInfo.
struct TTextureInfo {
  std::int32_t Width;  // image size asked of NewTexture
  std::int32_t Height;
  // Size actually allocated: powers of two where the device's capabilities
  // ask for them (D3DPTEXTURECAPS_POW2), square where they ask for that
  // (D3DPTEXTURECAPS_SQUAREONLY), else the image size.
  std::int32_t TexWidth;
  std::int32_t TexHeight;
  D3DFORMAT Format;
  Microsoft::WRL::ComPtr<IDirect3DTexture9> Texture;  // exactly one reference
};
using PTextureInfo = TTextureInfo*;

// Colours are 0xAARRGGBB (D3DCOLOR). Pixel rows are 32-bit little-endian
// words (bytes blue, green, red, alpha); row y starts at Bits + y * Pitch.
// Boolean results are true for success; nothing raises or logs.
class TGfxDevice {
 public:
  virtual ~TGfxDevice() = default;

  // Construction from a window handle is the device class's constructor.
  virtual void Shutdown() = 0;
  virtual bool Initialize(std::int32_t Width, std::int32_t Height, std::int32_t BitsPerPixel,
                          bool FullScreen) = 0;
  virtual void SetBlendMode(TBlendMode Mode) = 0;
  virtual void SetDrawOrigin(TDrawOrigin Origin) = 0;
  virtual PTextureInfo NewTexture(std::int32_t Width, std::int32_t Height) = 0;
  virtual bool DisposeTexture(PTextureInfo Info) = 0;
  // Copies 32-bit rows into the texture; every texel comes out opaque,
  // whatever the rows' fourth bytes hold.
  virtual bool WritePixels(PTextureInfo Info, const void* Bits, std::int32_t Width,
                           std::int32_t Height, std::int32_t BitsPerPixel, std::int32_t Pitch) = 0;
  // Either out-pointer may be null; the sizes are those asked of NewTexture.
  virtual bool GetTextureSize(PTextureInfo Info, std::int32_t* Width, std::int32_t* Height) = 0;
  virtual bool ClearScreen(D3DCOLOR Color) = 0;
  virtual bool DrawSprite(std::int32_t X, std::int32_t Y, PTextureInfo Info, std::int32_t SrcX,
                          std::int32_t SrcY, std::int32_t SrcW, std::int32_t SrcH,
                          std::uint32_t Alpha, std::uint32_t Bright, std::int32_t Scale) = 0;
  virtual bool BeginDraw() = 0;
  virtual bool EndDraw() = 0;
  virtual bool Flip() = 0;
};
