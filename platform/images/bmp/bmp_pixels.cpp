#include "platform/images/bmp/bmp_pixels.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/images/bmp/bmp_rle.h"
#include "platform/images/image_error.h"
#include "platform/images/pixel_convert.h"

namespace {

// Reads up to Count bytes and zeroes what the data do not provide.
void ReadPadded(TByteSource& Source, unsigned char* Buffer, std::size_t Count) {
  const std::size_t Got = Source.Read(Buffer, Count);
  std::memset(Buffer + Got, 0, Count - Got);
}

// 32-bit rows without masks are the picture already: read them in place.
void ReadStoredRows(TByteSource& Source, TPixelRows& Picture) {
  ReadPadded(Source, Picture.Data(), Picture.SizeInBytes());
}

// Every other uncompressed depth: a few file rows at a time, converted.
void ReadConvertedRows(TByteSource& Source, const TBmpHeader& Header, TPixelRows& Picture) {
  const auto FileStride = static_cast<std::size_t>(
      PaddedRowBytes(static_cast<std::uint64_t>(Header.Width), Header.BitsPerPixel));
  const std::size_t RowsPerChunk =
      std::max<std::size_t>(1, (64 * 1024) / std::max<std::size_t>(FileStride, 1));
  const auto Chunk = AllocateImageBytes(RowsPerChunk * FileStride);
  std::optional<TMaskConverter> Masks;
  if (Header.HasMasks) Masks.emplace(Header.Masks);
  for (std::int32_t FileRow = 0; FileRow < Header.Height;) {
    const auto Rows = static_cast<std::int32_t>(
        std::min<std::size_t>(RowsPerChunk, static_cast<std::size_t>(Header.Height - FileRow)));
    ReadPadded(Source, Chunk.get(), static_cast<std::size_t>(Rows) * FileStride);
    for (std::int32_t I = 0; I < Rows; ++I, ++FileRow) {
      const unsigned char* From = Chunk.get() + static_cast<std::size_t>(I) * FileStride;
      const std::int32_t Y =
          Header.Order == TRowOrder::TopDown ? FileRow : Header.Height - 1 - FileRow;
      unsigned char* To = Picture.Row(Y);
      if (Masks) Masks->ConvertRow(From, Header.BitsPerPixel, Header.Width, To);
      else if (Header.BitsPerPixel == 24) ConvertBgrRow(From, Header.Width, To);
      else ConvertIndexedRow(From, Header.BitsPerPixel, Header.Width, Header.Palette, To);
    }
  }
}

// RLE data: all that is left of the file, decoded from memory.
void ReadRleRows(TByteSource& Source, const TBmpHeader& Header, TPixelRows& Picture) {
  const std::uint64_t Left = Source.Remaining();
  if (Left > std::numeric_limits<std::size_t>::max() / 2 ||
      Left > 4 * TPixelRows::MaxPictureBytes())
    RaiseImageError(kImageTooLarge);
  const auto Size = static_cast<std::size_t>(Left);
  const auto Data = AllocateImageBytes(Size);
  const std::size_t Got = Source.Read(Data.get(), Size);
  DecodeBmpRle(Data.get(), Got, Header, Picture);
}

}  // namespace

bool KeepsStoredLayout(const TBmpHeader& Header) {
  return Header.BitsPerPixel == 32 && !Header.HasMasks;
}

void ReadBmpPixels(TByteSource& Source, const TBmpHeader& Header, TPixelRows& Picture) {
  if (Header.Width == 0 || Header.Height == 0) return;
  switch (Header.Compression) {
    case TBmpCompression::Rle8:
    case TBmpCompression::Rle4: ReadRleRows(Source, Header, Picture); return;
    default: break;
  }
  if (KeepsStoredLayout(Header)) ReadStoredRows(Source, Picture);
  else ReadConvertedRows(Source, Header, Picture);
}
