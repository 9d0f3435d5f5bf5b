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
  unsigned char* RowStart() {
    // File rows run from the bottom unless the header says top-down.
    const auto Row = static_cast<std::int32_t>(FRow);
    return FPicture.Row(FHeader.Order == TRowOrder::TopDown ? Row : FHeader.Height - 1 - Row);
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

}  // namespace

void DecodeBmpRle(const unsigned char* Data, std::size_t Size, const TBmpHeader& Header,
                  TPixelRows& Picture) {
  FillWithEntryZero(Header, Picture);
  const bool Rle4 = Header.Compression == TBmpCompression::Rle4;
  TRleCanvas Canvas(Header, Picture);
  std::size_t Pos = 0;
  while (Pos + 2 <= Size && !Canvas.Finished()) {
    const int Count = Data[Pos];
    const unsigned char Code = Data[Pos + 1];
    Pos += 2;
    if (Count > 0) {  // a run of one index, or two alternating ones for RLE4
      for (int I = 0; I < Count; ++I) Canvas.Put(NibbleOrByte(Rle4, Code, I));
    } else if (Code == 0) {
      Canvas.EndOfLine();
    } else if (Code == 1) {
      return;  // end of picture
    } else if (Code == 2) {
      if (Pos + 2 > Size) return;
      Canvas.Move(Data[Pos], Data[Pos + 1]);
      Pos += 2;
    } else {  // absolute run of Code pixels, padded to a 16-bit boundary
      const std::size_t Bytes = Rle4 ? (Code + 1u) / 2 : Code;
      const std::size_t Present = std::min(Bytes, Size - Pos);
      for (int I = 0; I < Code && static_cast<std::size_t>(Rle4 ? I / 2 : I) < Present; ++I)
        Canvas.Put(NibbleOrByte(Rle4, Data[Pos + (Rle4 ? I / 2 : I)], I));
      Pos += std::min(Bytes + (Bytes & 1), Size - Pos);
    }
  }
}
