// One input, read both as a bitmap file and as a JPEG file, converted to 32
// bits, every pixel and the row-1 address touched as the loader would.
#include <cstddef>
#include <cstdint>

#include "platform/images/bitmap.h"
#include "platform/images/image_error.h"
#include "platform/images/jpeg_image.h"

namespace {

// Reads every byte of every row so that the sanitizers see any bad row.
unsigned TouchRows(TBitmap& Bitmap) {
  unsigned Sum = 0;
  const auto RowBytes = static_cast<std::size_t>(Bitmap.Width()) * 4;
  for (std::int32_t Y = 0; Y < Bitmap.Height(); ++Y) {
    const unsigned char* Row = Bitmap.ScanLine(Y);
    for (std::size_t I = 0; I < RowBytes; ++I) Sum += Row[I];
  }
  (void)Bitmap.ScanLine(Bitmap.Height());
  return Sum;
}

void ReadAsBitmap(const std::uint8_t* Data, std::size_t Size) {
  try {
    TMemorySource Source(Data, Size);
    TBitmap Bitmap;
    Bitmap.LoadFromStream(Source);
    Bitmap.ConvertTo32Bit();
    volatile unsigned Sum = TouchRows(Bitmap);
    (void)Sum;
  } catch (const TImageError&) {
  }
}

void ReadAsJpeg(const std::uint8_t* Data, std::size_t Size) {
  try {
    TMemorySource Source(Data, Size);
    TJPEGImage Jpeg;
    // The last byte picks the colour-reducing path half of the time.
    Jpeg.SetReduceColours(Size > 0 && (Data[Size - 1] & 1) != 0);
    Jpeg.LoadFromStream(Source);
    TBitmap Bitmap;
    Bitmap.Assign(Jpeg);
    Bitmap.ConvertTo32Bit();
    volatile unsigned Sum = TouchRows(Bitmap);
    // The loader's path: decoding and conversion in one pass.
    TBitmap OnePass;
    OnePass.AssignAs32Bit(Jpeg);
    Sum = TouchRows(OnePass);
    (void)Sum;
  } catch (const TImageError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Small pictures keep each run fast; the size checks are the same code.
  TPixelRows::SetMaxPictureBytes(std::uint64_t{4} << 20);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  ReadAsBitmap(Data, Size);
  ReadAsJpeg(Data, Size);
  return 0;
}
