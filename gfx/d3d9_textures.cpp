// TD3DDevice: creating, filling, measuring and releasing textures.
#include <cstddef>
#include <cstring>
#include <new>

#include "gfx/d3d9_device.h"
#include "gfx/texture_size.h"

namespace {

bool CopiesInto(D3DFORMAT Format) { return Format == D3DFMT_A8R8G8B8 || Format == D3DFMT_X8R8G8B8; }

constexpr std::uint32_t kOpaqueAlpha = 0xFF000000u;

// Rows of 32-bit pixels, each made fully opaque on the way.
void CopyRowsOpaque(const void* Bits, std::int32_t Pitch, void* Target, std::int32_t TargetPitch,
                    std::int32_t Width, std::int32_t Height) {
  const auto* source = static_cast<const std::byte*>(Bits);
  auto* target = static_cast<std::byte*>(Target);
  for (std::int32_t y = 0; y < Height; ++y) {
    const std::byte* from = source + static_cast<std::ptrdiff_t>(y) * Pitch;
    std::byte* to = target + static_cast<std::ptrdiff_t>(y) * TargetPitch;
    for (std::int32_t x = 0; x < Width; ++x) {
      std::uint32_t pixel;
      std::memcpy(&pixel, from + 4 * static_cast<std::ptrdiff_t>(x), 4);
      pixel |= kOpaqueAlpha;
      std::memcpy(to + 4 * static_cast<std::ptrdiff_t>(x), &pixel, 4);
    }
  }
}

}  // namespace

PTextureInfo TD3DDevice::NewTexture(std::int32_t Width, std::int32_t Height) {
  if (!FDevice) return nullptr;
  // Asked every time: the copy Initialize took is not consulted.
  D3DCAPS9 caps{};
  if (FDevice->GetDeviceCaps(&caps) != D3D_OK) return nullptr;
  const auto size = AllocatedTextureSize(Width, Height, caps.TextureCaps);
  if (!size) return nullptr;

  Microsoft::WRL::ComPtr<IDirect3DTexture9> texture;
  if (FDevice->CreateTexture(static_cast<UINT>(size->Width), static_cast<UINT>(size->Height), 0, 0,
                             TextureFormat, D3DPOOL_MANAGED, texture.ReleaseAndGetAddressOf(),
                             nullptr) != D3D_OK)
    return nullptr;
  return new (std::nothrow)
      TTextureInfo{Width, Height, size->Width, size->Height, TextureFormat, std::move(texture)};
}

bool TD3DDevice::DisposeTexture(PTextureInfo Info) {
  if (!Info) return false;
  Info->Texture = nullptr;
  delete Info;
  return true;
}

bool TD3DDevice::WritePixels(PTextureInfo Info, const void* Bits, std::int32_t Width,
                             std::int32_t Height, std::int32_t BitsPerPixel, std::int32_t Pitch) {
  if (!Info) return false;
  D3DLOCKED_RECT locked{};
  // An unlockable texture keeps what it had; that is not reported.
  if (!Info->Texture || Info->Texture->LockRect(0, &locked, nullptr, 0) != D3D_OK) return true;
  if (CopiesInto(Info->Format) && BitsPerPixel == 32)
    CopyRowsOpaque(Bits, Pitch, locked.pBits, locked.Pitch, Width, Height);
  Info->Texture->UnlockRect(0);
  return true;
}

bool TD3DDevice::GetTextureSize(PTextureInfo Info, std::int32_t* Width, std::int32_t* Height) {
  if (!Info) return false;
  if (Width) *Width = Info->Width;
  if (Height) *Height = Info->Height;
  return true;
}
