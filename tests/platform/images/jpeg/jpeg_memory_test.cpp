// libjpeg's own memory: its whole-image arrays are capped at twice the
// picture limit. A file whose arrays need more is refused with one message,
// libjpeg's for a missing backing store, before they are allocated.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/images/bitmap.h"
#include "platform/images/jpeg_image.h"
#include "tests/support/image_test_support.h"
#include "tests/support/jpeg_writer.h"
#include "tests/support/live_heap.h"

namespace {

const std::string kCapMessage = "JPEG error #" + std::to_string(JERR_NO_BACKING_STORE);

constexpr int kSide = 512;
constexpr std::uint64_t kPictureBytes = std::uint64_t{kSide} * kSide * 4;

struct TCapCase {
  const char* Name;
  TJpegParams Params;
  bool Reduce;
  int LimitInPictures;  // the picture limit, in 32-bit pictures of this size
  bool Refused;
};

TJpegParams Progressive(int Components, bool SubsampleChroma) {
  return {.Width = kSide,
          .Height = kSide,
          .Components = Components,
          .Progressive = true,
          .Quality = 90,
          .SubsampleChroma = SubsampleChroma};
}

// With the limit at the picture, the cap is 8 bytes a pixel. A progressive
// file keeps 2 bytes a pixel of coefficients for each component at full
// size and 0.5 for a chroma component at half width and height; reducing
// colour to 236 buffers the picture in 3 bytes a pixel.
std::vector<TCapCase> CapCases() {
  const TJpegParams Sequential444 = {.Width = kSide,
                                     .Height = kSide,
                                     .Components = 3,
                                     .Progressive = false,
                                     .Quality = 90,
                                     .SubsampleChroma = false};
  // clang-format off
  return {
      {"progressive 4:4:4, 236 colours: 9 bytes",  Progressive(3, false), true,  1, true},
      {"the same with twice the limit",            Progressive(3, false), true,  2, false},
      {"progressive 4:2:0, 236 colours: 6 bytes",  Progressive(3, true),  true,  1, false},
      {"progressive 4:4:4, full colour: 6 bytes",  Progressive(3, false), false, 1, false},
      {"progressive greyscale: 2 bytes",           Progressive(1, true),  false, 1, false},
      {"sequential 4:4:4, 236 colours: 3 bytes",   Sequential444,         true,  1, false},
  };
  // clang-format on
}

TEST(JpegMemoryCap, RefusesTheFilesWhoseArraysExceedIt) {
  for (const TCapCase& Case : CapCases()) {
    SCOPED_TRACE(Case.Name);
    const TPictureLimit Limit(kPictureBytes * static_cast<std::uint64_t>(Case.LimitInPictures));
    const TJPEGImage Jpeg = JpegFromBytes(WriteJpeg(Case.Params, JpegTestPixel), Case.Reduce);
    TBitmap Bitmap;
    if (Case.Refused) {
      ExpectImageError([&] { Bitmap.Assign(Jpeg); }, kCapMessage);
      ExpectImageError([&] { Bitmap.AssignAs32Bit(Jpeg); }, kCapMessage);
      EXPECT_EQ(Bitmap.Width(), 0);
      continue;
    }
    Bitmap.AssignAs32Bit(Jpeg);
    EXPECT_EQ(Bitmap.Width(), kSide);
    EXPECT_EQ(Bitmap.Height(), kSide);
  }
}

// Counted through the allocation hooks of sanitized builds; skipped
// elsewhere. Large enough that the arrays, had they been allocated, would
// pass the bound: 4 bytes a pixel of picture, 9 of arrays, against 4 + 8.
TEST(JpegMemoryCap, ARefusedDecodeTakesThePictureAndNoMoreThanTheCap) {
  if (!TLiveHeap::Available()) GTEST_SKIP() << "needs the sanitizers' allocation hooks";
  constexpr int kLargeSide = 1024;
  constexpr std::int64_t kPicture = std::int64_t{kLargeSide} * kLargeSide * 4;
  constexpr std::int64_t kSlackBytes = std::int64_t{1} << 19;
  const TPictureLimit Limit(kPicture);
  const TJPEGImage Jpeg = JpegFromBytes(WriteJpeg({.Width = kLargeSide,
                                                   .Height = kLargeSide,
                                                   .Components = 3,
                                                   .Progressive = true,
                                                   .Quality = 90,
                                                   .SubsampleChroma = false},
                                                  JpegTestPixel),
                                        true);
  for (const bool As32Bit : {false, true}) {
    SCOPED_TRACE(As32Bit ? "to 32 bits" : "to 8 bits");
    TBitmap Bitmap;
    const std::int64_t Peak = TLiveHeap::PeakDuring([&] {
      ExpectImageError([&] { As32Bit ? Bitmap.AssignAs32Bit(Jpeg) : Bitmap.Assign(Jpeg); },
                       kCapMessage);
    });
    EXPECT_LE(Peak, kPicture + 2 * kPicture + kSlackBytes);
    EXPECT_GE(Peak, kPicture);  // the rows are made before libjpeg starts
  }
}

}  // namespace
