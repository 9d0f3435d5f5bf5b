// TD3DDevice: creating, filling, measuring and releasing textures.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

#include "gfx/d3d9_device.h"
#include "gfx/texture_size.h"

namespace {

// Every texture is created in this format, whatever the display's.
constexpr D3DFORMAT kTextureFormat = D3DFMT_A8R8G8B8;

// Both formats are four bytes a pixel with colour in the same bits, so whole words can be copied.
// WritePixels copies nothing into a texture of another format.
bool CopiesInto(D3DFORMAT Format) { return Format == D3DFMT_A8R8G8B8 || Format == D3DFMT_X8R8G8B8; }

constexpr std::uint32_t kOpaqueAlpha = 0xFF000000u;

// Rows of 32-bit pixels, each made fully opaque on the way.
void CopyRowsOpaque(const void* Bits, std::int32_t Pitch, void* Target, std::int32_t TargetPitch,
                    std::int32_t Width, std::int32_t Height) {
  const auto* SourceBytes = static_cast<const std::byte*>(Bits);
  auto* TargetBytes = static_cast<std::byte*>(Target);
  for (std::int32_t Y = 0; Y < Height; ++Y) {
    const std::byte* From = SourceBytes + static_cast<std::ptrdiff_t>(Y) * Pitch;
    std::byte* To = TargetBytes + static_cast<std::ptrdiff_t>(Y) * TargetPitch;
    for (std::int32_t X = 0; X < Width; ++X) {
      std::uint32_t Pixel;
      const std::ptrdiff_t At = static_cast<std::ptrdiff_t>(sizeof Pixel) * X;
      std::memcpy(&Pixel, From + At, sizeof Pixel);
      Pixel |= kOpaqueAlpha;
      std::memcpy(To + At, &Pixel, sizeof Pixel);
    }
  }
}

}  // namespace

PTextureInfo TD3DDevice::NewTexture(std::int32_t Width, std::int32_t Height) {
  if (!FDevice) return nullptr;
  // Asked for every texture: Initialize keeps no copy.
  D3DCAPS9 Caps{};
  if (FDevice->GetDeviceCaps(&Caps) != D3D_OK) return nullptr;
  const auto Size = AllocatedTextureSize(Width, Height, Caps.TextureCaps);
  if (!Size) return nullptr;

  Microsoft::WRL::ComPtr<IDirect3DTexture9> Texture;
  if (FDevice->CreateTexture(static_cast<UINT>(Size->Width), static_cast<UINT>(Size->Height), 0, 0,
                             kTextureFormat, D3DPOOL_MANAGED, Texture.ReleaseAndGetAddressOf(),
                             nullptr) != D3D_OK)
    return nullptr;
  return new (std::nothrow)
      TTextureInfo{Width, Height, Size->Width, Size->Height, kTextureFormat, std::move(Texture)};
}

bool TD3DDevice::DisposeTexture(PTextureInfo Info) {
  if (!Info) return false;
  // This drops only Info's reference. While FBoundTexture still holds the texture it stays alive,
  // so a new texture cannot take its address and pass for the bound one in BindTexture.
  Info->Texture = nullptr;
  delete Info;
  return true;
}

bool TD3DDevice::WritePixels(PTextureInfo Info, const void* Bits, std::int32_t Width,
                             std::int32_t Height, std::int32_t BitsPerPixel, std::int32_t Pitch) {
  if (!Info) return false;
  D3DLOCKED_RECT Locked{};
  // An unlockable texture keeps what it had; that is not reported.
  if (!Info->Texture || Info->Texture->LockRect(0, &Locked, nullptr, 0) != D3D_OK) return true;
  // Never past the texture: rows and columns beyond its allocated size are
  // left out.
  if (CopiesInto(Info->Format) && BitsPerPixel == 32)
    CopyRowsOpaque(Bits, Pitch, Locked.pBits, Locked.Pitch, std::min(Width, Info->TexWidth),
                   std::min(Height, Info->TexHeight));
  Info->Texture->UnlockRect(0);
  return true;
}

bool TD3DDevice::GetTextureSize(PTextureInfo Info, std::int32_t* Width, std::int32_t* Height) {
  if (!Info) return false;
  if (Width) *Width = Info->Width;
  if (Height) *Height = Info->Height;
  return true;
}
