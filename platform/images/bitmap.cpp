#include "platform/images/bitmap.h"

#include <utility>

#include "platform/images/bmp/bmp_header.h"
#include "platform/images/bmp/bmp_pixels.h"
#include "platform/images/image_error.h"
#include "platform/images/io/read_only_file.h"

void TBitmap::LoadFromFile(const std::string& FileName) {
  TReadOnlyFile File(FileName);
  LoadFromStream(File);
}

void TBitmap::LoadFromStream(TByteSource& Source) {
  if (Source.Remaining() == 0) {  // an empty file is an empty picture
    FPicture = TPicture{};
    return;
  }
  const TBmpHeader Header = ReadBmpHeader(Source);
  const TRowOrder Order = KeepsStoredLayout(Header) ? Header.Order : TRowOrder::BottomUp;
  TPixelRows Rows(Header.Width, Header.Height, 32, Order);
  ReadBmpPixels(Source, Header, Rows);
  // The picture is replaced only here, so a header or pixel error that raises leaves the earlier
  // one in place.
  FPicture = TPicture{.Rows = std::move(Rows)};
}

void TBitmap::Assign(TPicture Picture) { FPicture = std::move(Picture); }

void TBitmap::Assign(const TJPEGImage& Image) { Assign(Image.Decode()); }

void TBitmap::AssignAs32Bit(const TJPEGImage& Image) { FPicture = Image.DecodeAs32Bit(); }

void TBitmap::ConvertTo32Bit() {
  const int Depth = BitsPerPixel();
  if (Depth == 32) return;
  // The readers hand over no other depth: bitmap files are read into 32
  // bits, JPEG images decoded into 24, or 8 through a palette.
  if (Depth != 24 && Depth != 8) RaiseImageError(kBitmapNotValid);
  TPixelRows& Rows = FPicture.Rows;
  if (Rows.HasRoomFor(32) && Rows.Order() == TRowOrder::BottomUp) {
    ConvertInPlace();
    return;
  }
  TPixelRows Converted(Width(), Height(), 32, TRowOrder::BottomUp);
  for (std::int32_t Y = 0; Y < Height(); ++Y) {
    if (Depth == 24) ConvertBgrRow(Rows.Row(Y), Width(), Converted.Row(Y));
    else ConvertIndexedRow(Rows.Row(Y), 8, Width(), FPicture.Palette, Converted.Row(Y));
  }
  FPicture = TPicture{.Rows = std::move(Converted)};
}

void TBitmap::ConvertInPlace() {
  const int Depth = BitsPerPixel();
  TPixelRows& Rows = FPicture.Rows;
  for (std::int32_t Y = 0; Y < Height(); ++Y) {
    if (Depth == 24) ExpandBgrRowInPlace(Rows.Row(Y), Width());
    else ExpandIndexedRowInPlace(Rows.Row(Y), Width(), FPicture.Palette);
  }
  Rows.SetBitsPerPixel(32);
  FPicture.Palette = TPalette{};
}

unsigned char* TBitmap::ScanLine(std::int32_t Row) {
  // With a height of 1, rows 0 and 1 pass and row 2 raises.
  if (Row < 0 || Row > Height()) RaiseImageError(kScanLineOutOfRange);
  return FPicture.Rows.RowAddress(Row);
}
