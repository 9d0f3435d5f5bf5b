#include "platform/images/bmp/bmp_pixels.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/images/bmp/bmp_rle.h"
#include "platform/images/image_bytes.h"
#include "platform/images/pixel_convert.h"

namespace {

// File bytes converted at a time: several narrow rows, or a slice of a wide
// one. The memory a read takes beyond its picture stays this small whatever
// the width.
constexpr std::size_t kSliceBytes = 64 * 1024;

// Reads up to Count bytes and zeroes what the data do not provide.
void ReadPadded(TByteSource& Source, unsigned char* Buffer, std::size_t Count) {
  const std::size_t Got = Source.Read(Buffer, Count);
  std::memset(Buffer + Got, 0, Count - Got);
}

// 32-bit rows without masks are the picture already: read them in place.
void ReadStoredRows(TByteSource& Source, TPixelRows& Picture) {
  ReadPadded(Source, Picture.Data(), Picture.SizeInBytes());
}

// File pixels of any uncompressed depth but 32 without masks into 32 bits.
class TPixelConverter {
 public:
  explicit TPixelConverter(const TBmpHeader& Header) : FHeader(Header) {
    if (Header.HasMasks) FMasks.emplace(Header.Masks);
  }
  // Count pixels starting on a byte boundary at From.
  void operator()(const unsigned char* From, std::int32_t Count, unsigned char* To) const {
    if (FMasks) FMasks->ConvertRow(From, FHeader.BitsPerPixel, Count, To);
    else if (FHeader.BitsPerPixel == 24) ConvertBgrRow(From, Count, To);
    else ConvertIndexedRow(From, FHeader.BitsPerPixel, Count, FHeader.Palette, To);
  }

 private:
  const TBmpHeader& FHeader;
  std::optional<TMaskConverter> FMasks;
};

std::size_t FileStrideOf(const TBmpHeader& Header) {
  return static_cast<std::size_t>(
      PaddedRowBytes(static_cast<std::uint64_t>(Header.Width), Header.BitsPerPixel));
}

// Rows no wider than a slice: as many whole rows at a time as fit.
void ReadNarrowRows(TByteSource& Source, const TBmpHeader& Header, TPixelRows& Picture) {
  const TPixelConverter Convert(Header);
  const std::size_t FileStride = FileStrideOf(Header);
  const std::size_t RowsPerChunk = kSliceBytes / FileStride;
  const auto Chunk = AllocateImageBytes(RowsPerChunk * FileStride);
  for (std::int32_t FileRow = 0; FileRow < Header.Height;) {
    const auto Rows = static_cast<std::int32_t>(
        std::min<std::size_t>(RowsPerChunk, static_cast<std::size_t>(Header.Height - FileRow)));
    ReadPadded(Source, Chunk.get(), static_cast<std::size_t>(Rows) * FileStride);
    for (std::int32_t I = 0; I < Rows; ++I, ++FileRow)
      Convert(Chunk.get() + static_cast<std::size_t>(I) * FileStride, Header.Width,
              Picture.RowCountedIn(Header.Order, FileRow));
  }
}

// Wider rows: slices of whole bytes of pixels (a multiple of 8 pixels, so
// that 1 and 4 bits per pixel start on a byte), the last taking the padding.
void ReadWideRows(TByteSource& Source, const TBmpHeader& Header, TPixelRows& Picture) {
  const TPixelConverter Convert(Header);
  const std::size_t FileStride = FileStrideOf(Header);
  const auto PixelsPerSlice =
      static_cast<std::int32_t>(kSliceBytes * 8 / static_cast<std::size_t>(Header.BitsPerPixel));
  const auto Slice = AllocateImageBytes(kSliceBytes + 4);
  for (std::int32_t FileRow = 0; FileRow < Header.Height; ++FileRow) {
    unsigned char* Row = Picture.RowCountedIn(Header.Order, FileRow);
    std::size_t Offset = 0;
    for (std::int32_t X = 0; X < Header.Width; X += PixelsPerSlice) {
      const std::int32_t Count = std::min(PixelsPerSlice, Header.Width - X);
      const std::size_t Bytes =
          X + Count == Header.Width
              ? FileStride - Offset
              : static_cast<std::size_t>(Count) * static_cast<std::size_t>(Header.BitsPerPixel) / 8;
      ReadPadded(Source, Slice.get(), Bytes);
      Convert(Slice.get(), Count, Row + 4 * static_cast<std::size_t>(X));
      Offset += Bytes;
    }
  }
}

void ReadConvertedRows(TByteSource& Source, const TBmpHeader& Header, TPixelRows& Picture) {
  if (FileStrideOf(Header) <= kSliceBytes) ReadNarrowRows(Source, Header, Picture);
  else ReadWideRows(Source, Header, Picture);
}

}  // namespace

bool KeepsStoredLayout(const TBmpHeader& Header) {
  return Header.BitsPerPixel == 32 && !Header.HasMasks;
}

void ReadBmpPixels(TByteSource& Source, const TBmpHeader& Header, TPixelRows& Picture) {
  if (Header.Width == 0 || Header.Height == 0) return;
  switch (Header.Compression) {
    case TBmpCompression::Rle8:
    case TBmpCompression::Rle4: DecodeBmpRle(Source, Header, Picture); return;
    default: break;
  }
  if (KeepsStoredLayout(Header)) ReadStoredRows(Source, Picture);
  else ReadConvertedRows(Source, Header, Picture);
}
