// The texture size a device accepts for a picture of a given size.
#pragma once

#include <cstdint>
#include <optional>

#include <windows.h>

struct TTextureSize {
  std::int32_t Width;
  std::int32_t Height;
};

// TextureCaps is D3DCAPS9::TextureCaps. Powers of two start at 4; empty when
// a power of two large enough does not fit in 32 bits (sizes above 2^30).
std::optional<TTextureSize> AllocatedTextureSize(std::int32_t Width, std::int32_t Height,
                                                 DWORD TextureCaps);
