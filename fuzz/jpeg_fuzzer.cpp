// One input read as a JPEG file and decoded both ways the classes offer: to
// its own depth and then converted, and straight to 32 bits (the texture
// loader's way). Besides the sanitizers' findings, a load or decode whose
// live heap rises beyond what the file declares is a finding.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_frame.h"
#include "fuzz/jpeg_budget.h"
#include "platform/images/jpeg_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  // The last byte picks the colour-reducing path half of the time.
  const bool Reduce = Size > 0 && (Data[Size - 1] & 1) != 0;
  TJPEGImage Jpeg;
  Jpeg.SetReduceColours(Reduce);
  CheckedRead("JPEG load", static_cast<std::int64_t>(Size) + kHeapSlackBytes, [&] {
    TMemorySource Source(Data, Size);
    Jpeg.LoadFromStream(Source);
  });
  const std::int64_t Budget = JpegDecodeBudget(Data, Size, Reduce);
  CheckedBitmapRead("JPEG decode", Budget, [&](TBitmap& Bitmap) {
    Bitmap.Assign(Jpeg);
    Bitmap.ConvertTo32Bit();
  });
  CheckedBitmapRead("JPEG decode to 32 bits", Budget,
                    [&](TBitmap& Bitmap) { Bitmap.AssignAs32Bit(Jpeg); });
  return 0;
}
