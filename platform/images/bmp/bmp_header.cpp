/*
 * Reads a bitmap's headers in stream order and turns them into one TBmpHeader. Both header kinds
 * are first brought into a TRawHeader, which is checked before anything is narrowed or negated;
 * masks and colour table follow, as their presence and size depend on the checked fields. Each
 * step consumes exactly its own bytes, so the order of the calls is the order of the file.
 */
#include "platform/images/bmp/bmp_header.h"

#include <algorithm>
#include <limits>

#include "platform/images/image_error.h"

namespace {

constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kMasksInHeaderSize = 52;  // V2 and later carry the masks
constexpr std::uint32_t kLongestHeaderKnown = 124;

// Built byte by byte, low byte first, so neither alignment nor the machine's byte order matters:
// 0x34, 0x12 gives 0x1234.
std::uint16_t Word(const unsigned char* P) { return static_cast<std::uint16_t>(P[0] | P[1] << 8); }
std::uint32_t DWord(const unsigned char* P) {
  return std::uint32_t{P[0]} | std::uint32_t{P[1]} << 8 | std::uint32_t{P[2]} << 16 |
         std::uint32_t{P[3]} << 24;
}

[[noreturn]] void NotValid() { RaiseImageError(kBitmapNotValid); }

void ReadFileHeader(TByteSource& Source) {
  unsigned char FileHeader[14];
  ReadExact(Source, FileHeader, sizeof FileHeader);
  if (FileHeader[0] != 'B' || FileHeader[1] != 'M') NotValid();
}

// The fields common to both header kinds, before validation.
struct TRawHeader {
  std::uint32_t Size = 0;
  // 64 bits hold the core header's unsigned 16-bit sizes and the information header's signed
  // 32-bit ones alike, and let the height be negated without overflow.
  std::int64_t Width = 0;
  std::int64_t Height = 0;  // negative: top-down
  std::uint32_t Planes = 0;
  std::uint32_t BitsPerPixel = 0;
  std::uint32_t Compression = 0;
  std::uint32_t ColoursUsed = 0;
  unsigned char Bytes[kLongestHeaderKnown] = {};
};

TRawHeader ReadBitmapHeader(TByteSource& Source) {
  TRawHeader Raw;
  ReadExact(Source, Raw.Bytes, 4);
  Raw.Size = DWord(Raw.Bytes);
  // Core sizes are unsigned, so such a picture is never top-down; compression and colours used
  // stay 0, meaning Rgb and a full colour table.
  if (Raw.Size == kCoreHeaderSize) {
    ReadExact(Source, Raw.Bytes + 4, kCoreHeaderSize - 4);
    Raw.Width = Word(Raw.Bytes + 4);
    Raw.Height = Word(Raw.Bytes + 6);
    Raw.Planes = Word(Raw.Bytes + 8);
    Raw.BitsPerPixel = Word(Raw.Bytes + 10);
    return Raw;
  }
  if (Raw.Size < kInfoHeaderSize) NotValid();
  const std::uint32_t Kept = std::min(Raw.Size, kLongestHeaderKnown);
  ReadExact(Source, Raw.Bytes + 4, Kept - 4);
  // A longer header is consumed whole but kept only in part: of 200 bytes, 124 are kept and 76
  // skipped.
  SkipExact(Source, Raw.Size - Kept);
  Raw.Width = static_cast<std::int32_t>(DWord(Raw.Bytes + 4));
  Raw.Height = static_cast<std::int32_t>(DWord(Raw.Bytes + 8));
  Raw.Planes = Word(Raw.Bytes + 12);
  Raw.BitsPerPixel = Word(Raw.Bytes + 14);
  Raw.Compression = DWord(Raw.Bytes + 16);
  Raw.ColoursUsed = DWord(Raw.Bytes + 32);
  return Raw;
}

bool CompressionFits(std::uint32_t Compression, std::uint32_t BitsPerPixel) {
  switch (static_cast<TBmpCompression>(Compression)) {
    case TBmpCompression::Rgb: return true;
    case TBmpCompression::Rle8: return BitsPerPixel == 8;
    case TBmpCompression::Rle4: return BitsPerPixel == 4;
    case TBmpCompression::BitFields: return BitsPerPixel == 16 || BitsPerPixel == 32;
  }
  // A value outside the four named ones matches no case and is refused here.
  return false;
}

void CheckRawHeader(const TRawHeader& Raw) {
  constexpr std::uint32_t kDepths[] = {1, 4, 8, 16, 24, 32};
  if (Raw.Planes != 1) NotValid();
  if (std::find(std::begin(kDepths), std::end(kDepths), Raw.BitsPerPixel) == std::end(kDepths))
    NotValid();
  if (!CompressionFits(Raw.Compression, Raw.BitsPerPixel)) NotValid();
  // The lowest 32-bit height has no positive counterpart in 32 bits. A width or height of 0
  // passes.
  if (Raw.Width < 0 || Raw.Height == std::numeric_limits<std::int32_t>::min()) NotValid();
}

void ReadMasks(TByteSource& Source, TRawHeader& Raw, TBmpHeader& Header) {
  if (Header.BitsPerPixel == 16 && Header.Compression == TBmpCompression::Rgb) {
    Header.HasMasks = true;
    // Uncompressed 16-bit pixels carry no masks in the file; these give five bits to each channel
    // and leave the top bit out.
    Header.Masks = {0x7C00, 0x03E0, 0x001F};
    return;
  }
  if (Header.Compression != TBmpCompression::BitFields) return;
  // After a 40-byte header the masks follow separately; they are read to offset 40, where a longer
  // header already holds them, so one line below serves both.
  if (Raw.Size < kMasksInHeaderSize) ReadExact(Source, Raw.Bytes + kInfoHeaderSize, 12);
  Header.HasMasks = true;
  Header.Masks = {DWord(Raw.Bytes + 40), DWord(Raw.Bytes + 44), DWord(Raw.Bytes + 48)};
}

void ReadColourTable(TByteSource& Source, const TRawHeader& Raw, TBmpHeader& Header) {
  const bool Core = Raw.Size == kCoreHeaderSize;
  const std::uint64_t FullTable = Header.BitsPerPixel <= 8 ? 1u << Header.BitsPerPixel : 0;
  // A stated count wins at any depth: a 24-bit file with 16 colours used still has 64 table bytes
  // to consume before its pixels.
  const std::uint64_t Entries = !Core && Raw.ColoursUsed != 0 ? Raw.ColoursUsed : FullTable;
  const std::size_t EntrySize = Core ? 3 : 4;
  // The cap keeps both Table and the palette within bounds. Of 300 four-byte entries, 256 are kept
  // and the last 44, 176 bytes, are skipped.
  const auto Kept = static_cast<std::size_t>(std::min<std::uint64_t>(Entries, 256));
  // The entries kept in one read; any beyond 256 are skipped.
  unsigned char Table[256 * 4];
  ReadExact(Source, Table, Kept * EntrySize);
  for (std::size_t I = 0; I < Kept; ++I) {
    const unsigned char* Entry = Table + I * EntrySize;
    // The first byte lands lowest and a fourth is dropped: 0x10, 0x20, 0x30 becomes 0x00302010.
    Header.Palette[I] =
        std::uint32_t{Entry[0]} | std::uint32_t{Entry[1]} << 8 | std::uint32_t{Entry[2]} << 16;
  }
  SkipExact(Source, (Entries - Kept) * EntrySize);
}

}  // namespace

TBmpHeader ReadBmpHeader(TByteSource& Source) {
  // The file header, the core or information header, then the masks and the
  // colour table that the header calls for.
  ReadFileHeader(Source);
  TRawHeader Raw = ReadBitmapHeader(Source);
  CheckRawHeader(Raw);
  TBmpHeader Header;
  Header.Width = static_cast<std::int32_t>(Raw.Width);
  Header.Height = static_cast<std::int32_t>(Raw.Height < 0 ? -Raw.Height : Raw.Height);
  Header.Order = Raw.Height < 0 ? TRowOrder::TopDown : TRowOrder::BottomUp;
  Header.BitsPerPixel = static_cast<int>(Raw.BitsPerPixel);
  Header.Compression = static_cast<TBmpCompression>(Raw.Compression);
  // The masks come before the colour table in the stream, so these two calls cannot be swapped.
  ReadMasks(Source, Raw, Header);
  ReadColourTable(Source, Raw, Header);
  return Header;
}
