// What the fuzz targets check beyond the sanitizers: every row of a picture
// readable, and the heap of a read within what the input declares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/images/bitmap.h"

// Memory a read may take beyond what its input declares: buffers of a
// fixed size, whatever the picture.
inline constexpr std::int64_t kHeapSlackBytes = std::int64_t{1} << 20;

// The 32-bit picture of Width x Height in bytes, as the size check counts
// it (an empty dimension as 1); 0 when the check refuses it, since then
// nothing is allocated for it.
inline std::int64_t DeclaredPictureBytes(std::int64_t Width, std::int64_t Height) {
  if (Width < 0 || Height < 0) return 0;
  const std::uint64_t Bytes = static_cast<std::uint64_t>(Width > 0 ? Width : 1) *
                              static_cast<std::uint64_t>(Height > 0 ? Height : 1) * 4;
  return Bytes <= TPixelRows::MaxPictureBytes() ? static_cast<std::int64_t>(Bytes) : 0;
}

// Reads the first and the last byte of every row, so that AddressSanitizer
// sees any row that lies outside its picture, and asks for row 1 the way the
// texture loader does.
inline void TouchRows(TBitmap& Bitmap) {
  unsigned Sum = 0;
  const auto RowBytes = static_cast<std::size_t>(Bitmap.Width()) * 4;
  for (std::int32_t Y = 0; RowBytes > 0 && Y < Bitmap.Height(); ++Y) {
    const unsigned char* Row = Bitmap.ScanLine(Y);
    Sum += Row[0] + Row[RowBytes - 1];
  }
  (void)Bitmap.ScanLine(Bitmap.Height());
  volatile unsigned Kept = Sum;
  (void)Kept;
}

// A finding: the read's live heap rose beyond its budget.
inline void CheckHeapPeak(const char* What, std::int64_t Peak, std::int64_t Budget) {
  if (Peak <= Budget) return;
  std::fprintf(stderr, "%s: live heap peaked at %lld bytes, budget %lld bytes\n", What,
               static_cast<long long>(Peak), static_cast<long long>(Budget));
  std::abort();
}
