/*
 * Fits a picture's size to the device's limits: each side is first rounded up to a power of two,
 * then the shorter is raised to the longer, each step only if the caps demand it.
 */
#include "gfx/texture_size.h"

#include <d3d9.h>

namespace {

constexpr std::int32_t kSmallestPowerOfTwo = 4;
constexpr std::int32_t kLargestPowerOfTwo = 1 << 30;

std::optional<std::int32_t> PowerOfTwoAtLeast(std::int32_t Size) {
  // Doubling past 2^30 would overflow the signed integer.
  if (Size > kLargestPowerOfTwo) return std::nullopt;
  std::int32_t Power = kSmallestPowerOfTwo;
  while (Power < Size) Power *= 2;
  return Power;
}

}  // namespace

std::optional<TTextureSize> AllocatedTextureSize(std::int32_t Width, std::int32_t Height,
                                                 DWORD TextureCaps) {
  TTextureSize Size{Width, Height};
  if (TextureCaps & D3DPTEXTURECAPS_POW2) {
    const auto W = PowerOfTwoAtLeast(Width);
    const auto H = PowerOfTwoAtLeast(Height);
    if (!W || !H) return std::nullopt;
    Size = {*W, *H};
  }
  if (TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) {
    // With both caps, 100 x 30 arrives as 128 x 32 and leaves as 128 x 128.
    if (Size.Height >= Size.Width) Size.Width = Size.Height;
    else Size.Height = Size.Width;
  }
  return Size;
}
