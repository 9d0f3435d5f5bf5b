// One input read as a bitmap file and converted to 32 bits, as the texture
// loader reads it. Besides the sanitizers' findings, a read whose live heap
// rises beyond the declared picture and a fixed slack is a finding.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_checks.h"
#include "platform/images/bitmap.h"
#include "platform/images/bmp/bmp_header.h"
#include "platform/images/image_error.h"
#include "tests/support/live_heap.h"

namespace {

// The picture the headers declare, or 0 when they do not get that far.
std::int64_t DeclaredBytes(const std::uint8_t* Data, std::size_t Size) {
  try {
    TMemorySource Source(Data, Size);
    const TBmpHeader Header = ReadBmpHeader(Source);
    return DeclaredPictureBytes(Header.Width, Header.Height);
  } catch (const TImageError&) {
    return 0;
  }
}

void ReadAsBitmap(const std::uint8_t* Data, std::size_t Size) {
  try {
    TMemorySource Source(Data, Size);
    TBitmap Bitmap;
    Bitmap.LoadFromStream(Source);
    Bitmap.ConvertTo32Bit();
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
  const std::int64_t Budget = DeclaredBytes(Data, Size) + kHeapSlackBytes;
  const std::int64_t Peak = TLiveHeap::PeakDuring([&] { ReadAsBitmap(Data, Size); });
  CheckHeapPeak("bitmap read", Peak, Budget);
  return 0;
}
