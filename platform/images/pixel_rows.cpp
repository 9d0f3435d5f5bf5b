#include "platform/images/pixel_rows.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/images/image_bytes.h"
#include "platform/images/image_error.h"

namespace {

std::uint64_t GMaxPictureBytes = std::uint64_t{1} << 30;

}  // namespace

std::uint64_t TPixelRows::MaxPictureBytes() { return GMaxPictureBytes; }
void TPixelRows::SetMaxPictureBytes(std::uint64_t Bytes) { GMaxPictureBytes = Bytes; }

TPixelRows::TPixelRows(std::int64_t Width, std::int64_t Height, int BitsPerPixel, TRowOrder Order,
                       int RoomForBitsPerPixel)
    : FBitsPerPixel(BitsPerPixel), FOrder(Order) {
  constexpr std::int64_t kMaxRowBytes = std::numeric_limits<std::int32_t>::max();
  if (Width < 0 || Height < 0 || Width > kMaxRowBytes / 4 || Height > kMaxRowBytes)
    RaiseImageError(kImageTooLarge);
  // Both factors are below 2^31, so the product cannot wrap. A row or a
  // column counts at least once, so an empty dimension cannot hide billions
  // of rows (or pixels) that every reader and writer would still walk.
  const auto Bytes32 = static_cast<std::uint64_t>(std::max<std::int64_t>(Width, 1)) *
                       static_cast<std::uint64_t>(std::max<std::int64_t>(Height, 1)) * 4;
  if (Bytes32 > GMaxPictureBytes) RaiseImageError(kImageTooLarge);
  FWidth = static_cast<std::int32_t>(Width);
  FHeight = static_cast<std::int32_t>(Height);
  FStride = static_cast<std::size_t>(PaddedRowBytes(static_cast<std::uint64_t>(Width),
                                                    std::max(BitsPerPixel, RoomForBitsPerPixel)));
  FBits = AllocateImageBytes(SizeInBytes());
}

unsigned char* TPixelRows::RowAddress(std::int32_t Y) const {
  // Done in integers: row Height may lie outside the allocation.
  const auto Base = reinterpret_cast<std::uintptr_t>(FBits.get());
  const std::int64_t Offset =
      StoredRowIndex(FOrder, FHeight, Y) * static_cast<std::int64_t>(FStride);
  return reinterpret_cast<unsigned char*>(Base + static_cast<std::uintptr_t>(Offset));
}
