// One input read as a bitmap file and converted to 32 bits, as the texture
// loader reads it. Besides the sanitizers' findings, a read whose live heap
// rises beyond the declared picture and a fixed slack is a finding.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_frame.h"
#include "platform/images/bmp/bmp_header.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  CheckedBitmapRead("bitmap read", DeclaredBytes(Data, Size) + kHeapSlackBytes,
                    [&](TBitmap& Bitmap) {
                      TMemorySource Source(Data, Size);
                      Bitmap.LoadFromStream(Source);
                      Bitmap.ConvertTo32Bit();
                    });
  return 0;
}
