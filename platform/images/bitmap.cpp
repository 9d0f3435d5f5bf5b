#include "platform/images/bitmap.h"

#include "platform/images/bmp/bmp_header.h"
#include "platform/images/bmp/bmp_pixels.h"
#include "platform/images/image_error.h"
#include "platform/images/io/read_only_file.h"
#include "platform/images/jpeg_image.h"

void TBitmap::LoadFromFile(const std::string& FileName) {
  TReadOnlyFile File(FileName);
  LoadFromStream(File);
}

void TBitmap::LoadFromStream(TByteSource& Source) {
  if (Source.Remaining() == 0) {  // an empty file is an empty picture
    TakePicture(TPixelRows());
    return;
  }
  const TBmpHeader Header = ReadBmpHeader(Source);
  const TRowOrder Order = KeepsStoredLayout(Header) ? Header.Order : TRowOrder::BottomUp;
  TPixelRows Picture(Header.Width, Header.Height, 32, Order);
  ReadBmpPixels(Source, Header, Picture);
  TakePicture(std::move(Picture));
}

void TBitmap::Assign(const TJPEGImage& Image) { Image.DecodeInto(*this); }

void TBitmap::AssignAs32Bit(const TJPEGImage& Image) { Image.DecodeInto32Bit(*this); }

void TBitmap::ConvertTo32Bit() {
  const int Depth = BitsPerPixel();
  if (Depth == 32) return;
  if (Depth != 24 && Depth != 8 && Depth != 4 && Depth != 1) RaiseImageError(kBitmapNotValid);
  if (FRows.HasRoomFor(32) && FRows.Order() == TRowOrder::BottomUp) {
    ConvertInPlace();
    return;
  }
  TPixelRows Converted(Width(), Height(), 32, TRowOrder::BottomUp);
  for (std::int32_t Y = 0; Y < Height(); ++Y) {
    if (Depth == 24) ConvertBgrRow(FRows.Row(Y), Width(), Converted.Row(Y));
    else ConvertIndexedRow(FRows.Row(Y), Depth, Width(), FPalette, Converted.Row(Y));
  }
  TakePicture(std::move(Converted));
}

void TBitmap::ConvertInPlace() {
  const int Depth = BitsPerPixel();
  for (std::int32_t Y = 0; Y < Height(); ++Y) {
    if (Depth == 24) ExpandBgrRowInPlace(FRows.Row(Y), Width());
    else ExpandIndexedRowInPlace(FRows.Row(Y), Depth, Width(), FPalette);
  }
  FRows.SetBitsPerPixel(32);
  FPalette = TPalette{};
}

unsigned char* TBitmap::ScanLine(std::int32_t Row) {
  if (Row < 0 || Row > Height()) RaiseImageError(kScanLineOutOfRange);
  return FRows.RowAddress(Row);
}

void TBitmap::TakePicture(TPixelRows Rows, const TPalette& Palette) {
  FRows = std::move(Rows);
  FPalette = Palette;
}
