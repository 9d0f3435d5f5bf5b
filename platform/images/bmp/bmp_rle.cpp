#include "platform/images/bmp/bmp_rle.h"

#include <algorithm>
#include <cstdint>

#include "platform/images/pixel_convert.h"

namespace {

// Places decoded colour indices, clipped to the picture.
class TRleCanvas {
 public:
  TRleCanvas(const TBmpHeader& Header, TPixelRows& Picture) : FHeader(Header), FPicture(Picture) {}

  bool Finished() const { return FRow >= FHeader.Height; }
  void EndOfLine() {
    FX = 0;
    ++FRow;
  }
  void Move(int Right, int Down) {
    FX += Right;
    FRow += Down;
  }
  void Put(unsigned Index) {
    if (FX < FHeader.Width && !Finished())
      StorePixel(RowStart() + 4 * FX, FHeader.Palette[Index & 0xFF]);
    ++FX;
  }

 private:
  // File rows run from the bottom unless the header says top-down.
  unsigned char* RowStart() {
    return FPicture.RowCountedIn(FHeader.Order, static_cast<std::int32_t>(FRow));
  }
  const TBmpHeader& FHeader;
  TPixelRows& FPicture;
  std::int64_t FX = 0;
  std::int64_t FRow = 0;
};

// The index of pixel I of a run or absolute run: RLE4 packs two per byte.
unsigned NibbleOrByte(bool Rle4, unsigned char Byte, int I) {
  if (!Rle4) return Byte;
  return I % 2 == 0 ? Byte >> 4 : Byte & 0x0F;
}

void FillWithEntryZero(const TBmpHeader& Header, TPixelRows& Picture) {
  for (std::int32_t Y = 0; Y < Picture.Height(); ++Y) {
    unsigned char* Row = Picture.Row(Y);
    for (std::int32_t X = 0; X < Picture.Width(); ++X) StorePixel(Row + 4 * X, Header.Palette[0]);
  }
}

// The RLE data byte by byte through a small buffer of their own, so that
// however long the data run, they take no more memory than this.
class TRleInput {
 public:
  explicit TRleInput(TByteSource& Source) : FSource(Source) {}
  // The next byte, or false at the end of the data.
  bool Next(unsigned char& Byte) {
    if (FPos == FEnd && !Refill()) return false;
    Byte = FBuffer[FPos++];
    return true;
  }
  bool Next(unsigned char& First, unsigned char& Second) { return Next(First) && Next(Second); }

 private:
  bool Refill() {
    FPos = 0;
    FEnd = FSource.Read(FBuffer, sizeof FBuffer);
    return FEnd > 0;
  }
  TByteSource& FSource;
  unsigned char FBuffer[4096];
  std::size_t FPos = 0;
  std::size_t FEnd = 0;
};

// The codes after a zero count; any other code starts an absolute run.
enum class TRleEscape : std::uint8_t { EndOfLine = 0, EndOfPicture = 1, Delta = 2 };

// An absolute run of Count pixels, padded to a 16-bit boundary; data that
// end inside it give the pixels they hold.
void PutAbsoluteRun(TRleInput& Input, bool Rle4, int Count, TRleCanvas& Canvas) {
  const int Bytes = Rle4 ? (Count + 1) / 2 : Count;
  unsigned char Byte = 0;
  for (int I = 0; I < Bytes; ++I) {
    if (!Input.Next(Byte)) return;
    Canvas.Put(NibbleOrByte(Rle4, Byte, 0));
    if (Rle4 && 2 * I + 1 < Count) Canvas.Put(NibbleOrByte(Rle4, Byte, 1));
  }
  if (Bytes % 2 != 0) Input.Next(Byte);
}

// A delta: the next two bytes move right and down. False when the data end
// inside it.
bool MoveByDelta(TRleInput& Input, TRleCanvas& Canvas) {
  unsigned char Right = 0, Down = 0;
  if (!Input.Next(Right, Down)) return false;
  Canvas.Move(Right, Down);
  return true;
}

// The code after a zero count. False when the decoding ends with it.
bool FollowEscape(TRleInput& Input, bool Rle4, unsigned char Code, TRleCanvas& Canvas) {
  switch (static_cast<TRleEscape>(Code)) {
    case TRleEscape::EndOfLine: Canvas.EndOfLine(); return true;
    case TRleEscape::EndOfPicture: return false;
    case TRleEscape::Delta: return MoveByDelta(Input, Canvas);
  }
  PutAbsoluteRun(Input, Rle4, Code, Canvas);
  return true;
}

}  // namespace

void DecodeBmpRle(TByteSource& Source, const TBmpHeader& Header, TPixelRows& Picture) {
  FillWithEntryZero(Header, Picture);
  const bool Rle4 = Header.Compression == TBmpCompression::Rle4;
  TRleCanvas Canvas(Header, Picture);
  TRleInput Input(Source);
  unsigned char Count = 0, Code = 0;
  while (!Canvas.Finished() && Input.Next(Count, Code)) {
    if (Count == 0) {
      if (!FollowEscape(Input, Rle4, Code, Canvas)) return;
      continue;
    }
    // A run of one index, or two alternating ones for RLE4.
    for (int I = 0; I < Count; ++I) Canvas.Put(NibbleOrByte(Rle4, Code, I));
  }
}
