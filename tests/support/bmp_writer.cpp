/*
 * Writes bitmap files byte by byte in little-endian order and encodes the pixel data that goes
 * into them. WriteBmp puts the file header, bitmap header, palette and pixels one after another as
 * the record gives them, without checking that they agree. EncodeRows and EncodeRle ask a callback
 * for each pixel and return bytes meant for TBmpFile::Pixels, so they run before WriteBmp, which
 * takes its sizes from that vector. ScaleMasked computes the 8-bit channel that a bit-field pixel
 * stands for.
 */
#include "tests/support/bmp_writer.h"

#include <bit>

namespace {

// Keeps the low 16 bits and drops the rest without notice.
void PutWord(std::vector<std::uint8_t>& Out, std::uint32_t Value) {
  Out.push_back(static_cast<std::uint8_t>(Value));
  Out.push_back(static_cast<std::uint8_t>(Value >> 8));
}
void PutDWord(std::vector<std::uint8_t>& Out, std::uint32_t Value) {
  PutWord(Out, Value & 0xFFFF);
  PutWord(Out, Value >> 16);
}

std::uint32_t HeaderSize(TBmpHeaderKind Kind) {
  switch (Kind) {
    case TBmpHeaderKind::Core: return 12;
    case TBmpHeaderKind::Info: return 40;
    case TBmpHeaderKind::V4: return 108;
    case TBmpHeaderKind::V5: return 124;
  }
  return 40;
}

// Out must be empty on entry: the padding loop at the end compares its whole size with the
// header's.
void PutBitmapHeader(std::vector<std::uint8_t>& Out, const TBmpFile& File) {
  const std::uint32_t Size = HeaderSize(File.Header);
  PutDWord(Out, Size);
  if (File.Header == TBmpHeaderKind::Core) {
    PutWord(Out, static_cast<std::uint32_t>(File.Width));
    PutWord(Out, static_cast<std::uint32_t>(File.Height));
    PutWord(Out, File.Planes);
    PutWord(Out, File.BitsPerPixel);
    return;
  }
  PutDWord(Out, static_cast<std::uint32_t>(File.Width));
  // The cast keeps the two's complement bits, so a height of -5 is written as 0xFFFFFFFB.
  PutDWord(Out, static_cast<std::uint32_t>(File.Height));
  PutWord(Out, File.Planes);
  PutWord(Out, File.BitsPerPixel);
  PutDWord(Out, static_cast<std::uint32_t>(File.Compression));
  PutDWord(Out, static_cast<std::uint32_t>(File.Pixels.size()));
  PutDWord(Out, 2835);
  PutDWord(Out, 2835);
  PutDWord(Out, File.ColoursUsed);
  PutDWord(Out, 0);
  // After a 40-byte header the masks are extra bytes that the size field doesn't count. They still
  // move the pixel data, since WriteBmp measures the whole body.
  if (File.Header == TBmpHeaderKind::Info) {
    if (File.Masks)
      for (std::uint32_t Mask : *File.Masks) PutDWord(Out, Mask);
    return;
  }
  const auto Masks = File.Masks.value_or(std::array<std::uint32_t, 3>{});
  for (std::uint32_t Mask : Masks) PutDWord(Out, Mask);
  // This brings the header to 56 bytes; zeros then fill 52 more for V4 or 68 for V5.
  PutDWord(Out, 0xFF000000);                   // alpha mask
  while (Out.size() < Size) Out.push_back(0);  // colour space, endpoints, gamma, ...
}

}  // namespace

std::vector<std::uint8_t> WriteBmp(const TBmpFile& File) {
  std::vector<std::uint8_t> Body;
  PutBitmapHeader(Body, File);
  for (std::uint32_t Entry : File.Palette) {
    Body.push_back(static_cast<std::uint8_t>(Entry));
    Body.push_back(static_cast<std::uint8_t>(Entry >> 8));
    Body.push_back(static_cast<std::uint8_t>(Entry >> 16));
    // Core palettes have three bytes per entry, the others four.
    if (File.Header != TBmpHeaderKind::Core) Body.push_back(0);
  }
  std::vector<std::uint8_t> Out{'B', 'M'};
  // The 14 bytes are the file header: two letters and three 32-bit fields. An Info file with two
  // colours has its pixels at 14 + 40 + 8 = 62.
  const auto Offset = static_cast<std::uint32_t>(14 + Body.size());
  PutDWord(Out, static_cast<std::uint32_t>(Offset + File.Pixels.size()));
  PutDWord(Out, 0);
  // A PixelOffset changes only this field; the pixels still follow the palette directly.
  PutDWord(Out, File.PixelOffset.value_or(Offset));
  Out.insert(Out.end(), Body.begin(), Body.end());
  Out.insert(Out.end(), File.Pixels.begin(), File.Pixels.end());
  return Out;
}

std::vector<std::uint8_t> EncodeRows(int BitsPerPixel, int Width, int Height, bool TopDown,
                                     const TPixelValue& Value) {
  // Rounds the row up to whole 32-bit units: 7 pixels of 24 bits are 168 bits, (168 + 31) / 32 = 6
  // units, so 24 bytes.
  const std::size_t Stride = (static_cast<std::size_t>(Width) * BitsPerPixel + 31) / 32 * 4;
  std::vector<std::uint8_t> Out(Stride * static_cast<std::size_t>(Height), 0);
  for (int Stored = 0; Stored < Height; ++Stored) {
    const int Y = TopDown ? Stored : Height - 1 - Stored;
    std::uint8_t* Row = Out.data() + Stride * static_cast<std::size_t>(Stored);
    for (int X = 0; X < Width; ++X) {
      const std::uint32_t V = Value(X, Y);
      if (BitsPerPixel < 8) {
        const int Bit = X * BitsPerPixel;
        // The leftmost pixel takes the highest bits: at 4 bits, X = 0 shifts by 4 and X = 1 by 0.
        // The OR relies on the zeroed buffer and on V fitting its depth.
        Row[Bit / 8] |= static_cast<std::uint8_t>(V << (8 - BitsPerPixel - Bit % 8));
      } else {
        for (int B = 0; B < BitsPerPixel / 8; ++B)
          Row[X * (BitsPerPixel / 8) + B] = static_cast<std::uint8_t>(V >> (8 * B));
      }
    }
  }
  return Out;
}

namespace {

// Length of the run of equal pixels starting at X, at most 255.
int RunLength(const std::vector<std::uint32_t>& Row, std::size_t X) {
  std::size_t End = X + 1;
  while (End < Row.size() && End - X < 255 && Row[End] == Row[X]) ++End;
  return static_cast<int>(End - X);
}

void EncodeRleRow(std::vector<std::uint8_t>& Out, bool Rle4,
                  const std::vector<std::uint32_t>& Row) {
  std::size_t X = 0;
  while (X < Row.size()) {
    const int Run = RunLength(Row, X);
    // Counts 0 to 2 after a zero byte are escape codes, so an absolute run needs at least three
    // pixels. A shorter tail goes out as plain runs.
    if (Run >= 2 || Row.size() - X < 3) {
      PutRleRun(Out, Run, static_cast<std::uint8_t>(Rle4 ? Row[X] << 4 | Row[X] : Row[X]));
      X += static_cast<std::size_t>(Run);
      continue;
    }
    std::size_t End = X + 1;  // absolute until the next run of two
    while (End < Row.size() && End - X < 255 && RunLength(Row, End) < 2) ++End;
    const int Count = static_cast<int>(End - X);
    // One or two lone pixels ahead of a run become runs of one: 5 6 7 7 gives 1 5, 1 6, 2 7 in
    // RLE8.
    if (Count >= 3) PutRleAbsolute(Out, Rle4, Row.data() + X, Count);
    else
      for (std::size_t I = X; I < End; ++I)
        PutRleRun(Out, 1, static_cast<std::uint8_t>(Rle4 ? Row[I] << 4 | Row[I] : Row[I]));
    X = End;
  }
}

}  // namespace

void PutRleRun(std::vector<std::uint8_t>& Out, int Count, std::uint8_t Value) {
  Out.push_back(static_cast<std::uint8_t>(Count));
  Out.push_back(Value);
}

// RLE4 packs two indices per byte, first one high, and fills an odd last nibble with 0: indices 1
// 2 3 4 5 become 00 05 12 34 50 00, the last byte being padding.
void PutRleAbsolute(std::vector<std::uint8_t>& Out, bool Rle4, const std::uint32_t* Indices,
                    int Count) {
  Out.push_back(0);
  Out.push_back(static_cast<std::uint8_t>(Count));
  std::size_t Bytes = 0;
  for (int I = 0; I < Count; I += Rle4 ? 2 : 1, ++Bytes) {
    if (!Rle4) Out.push_back(static_cast<std::uint8_t>(Indices[I]));
    else
      Out.push_back(
          static_cast<std::uint8_t>(Indices[I] << 4 | (I + 1 < Count ? Indices[I + 1] : 0)));
  }
  if (Bytes % 2) Out.push_back(0);  // absolute runs end on a 16-bit boundary
}

std::vector<std::uint8_t> EncodeRle(bool Rle4, int Width, int Height, bool TopDown,
                                    const TPixelValue& Index) {
  std::vector<std::uint8_t> Out;
  for (int Stored = 0; Stored < Height; ++Stored) {
    const int Y = TopDown ? Stored : Height - 1 - Stored;
    std::vector<std::uint32_t> Row;
    for (int X = 0; X < Width; ++X) Row.push_back(Index(X, Y));
    EncodeRleRow(Out, Rle4, Row);
    Out.insert(Out.end(), {0, 0});
  }
  Out.insert(Out.end(), {0, 1});
  return Out;
}

// Expects the mask's bits to be contiguous. For 0x8000 under 0xF800 the value is 16 of 31, and (16
// * 255 + 15) / 31 gives 132. An empty mask gives 0 and avoids dividing by zero.
std::uint32_t ScaleMasked(std::uint32_t Pixel, std::uint32_t Mask) {
  if (Mask == 0) return 0;
  int Shift = std::countr_zero(Mask);
  std::uint32_t Max = Mask >> Shift;
  // Channels wider than 16 bits lose their low bits, from value and maximum alike, so the ratio
  // holds closely.
  if (Max > 0xFFFF) {
    const int Extra = std::bit_width(Max) - 16;
    Shift += Extra;
    Max >>= Extra;
  }
  const std::uint64_t Value = (Pixel & Mask) >> Shift;
  return static_cast<std::uint32_t>((Value * 255 + Max / 2) / Max);
}
