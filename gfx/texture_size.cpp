#include "gfx/texture_size.h"

#include <d3d9.h>

namespace {

constexpr std::int32_t kSmallestPowerOfTwo = 4;
constexpr std::int32_t kLargestPowerOfTwo = 1 << 30;

std::optional<std::int32_t> PowerOfTwoAtLeast(std::int32_t Size) {
  if (Size > kLargestPowerOfTwo) return std::nullopt;
  std::int32_t power = kSmallestPowerOfTwo;
  while (power < Size) power *= 2;
  return power;
}

}  // namespace

std::optional<TTextureSize> AllocatedTextureSize(std::int32_t Width, std::int32_t Height,
                                                 DWORD TextureCaps) {
  TTextureSize size{Width, Height};
  if (TextureCaps & D3DPTEXTURECAPS_POW2) {
    const auto w = PowerOfTwoAtLeast(Width);
    const auto h = PowerOfTwoAtLeast(Height);
    if (!w || !h) return std::nullopt;
    size = {*w, *h};
  }
  if (TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) {
    if (size.Height >= size.Width) size.Width = size.Height;
    else size.Height = size.Width;
  }
  return size;
}
