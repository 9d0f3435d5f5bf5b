// One input read as a JPEG file and decoded both ways the classes offer: to
// its own depth and then converted, and straight to 32 bits (the texture
// loader's way). Besides the sanitizers' findings, a decode whose live heap
// rises beyond what the file declares is a finding.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_checks.h"
#include "fuzz/jpeg_budget.h"
#include "platform/images/bitmap.h"
#include "platform/images/image_error.h"
#include "platform/images/jpeg_image.h"
#include "tests/support/live_heap.h"

namespace {

void Decode(const TJPEGImage& Jpeg, bool As32Bit) {
  try {
    TBitmap Bitmap;
    if (As32Bit) {
      Bitmap.AssignAs32Bit(Jpeg);
    } else {
      Bitmap.Assign(Jpeg);
      Bitmap.ConvertTo32Bit();
    }
    TouchRows(Bitmap);
  } catch (const TImageError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  CapPicturesForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  // The last byte picks the colour-reducing path half of the time.
  const bool Reduce = Size > 0 && (Data[Size - 1] & 1) != 0;
  TJPEGImage Jpeg;
  Jpeg.SetReduceColours(Reduce);
  const std::int64_t LoadPeak = TLiveHeap::PeakDuring([&] {
    try {
      TMemorySource Source(Data, Size);
      Jpeg.LoadFromStream(Source);
    } catch (const TImageError&) {
    }
  });
  CheckHeapPeak("JPEG load", LoadPeak, static_cast<std::int64_t>(Size) + kHeapSlackBytes);
  const std::int64_t Budget = JpegDecodeBudget(Data, Size, Reduce);
  for (const bool As32Bit : {false, true}) {
    const std::int64_t Peak = TLiveHeap::PeakDuring([&] { Decode(Jpeg, As32Bit); });
    CheckHeapPeak(As32Bit ? "JPEG decode to 32 bits" : "JPEG decode", Peak, Budget);
  }
  return 0;
}
