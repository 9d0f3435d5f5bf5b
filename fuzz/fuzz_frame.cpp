#include "fuzz/fuzz_frame.h"

// Small pictures keep each run fast; the size checks stay the same code.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TPixelRows::SetMaxPictureBytes(std::uint64_t{1} << 20);
  return 0;
}
