// The pixel rows' size limits: a row of at most 2 GiB in 32 bits and at most
// 2^31 - 1 rows whatever the picture limit, and the picture limit itself,
// counting an empty dimension as one.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/images/pixel_rows.h"
#include "tests/support/image_test_support.h"

namespace {

constexpr std::int64_t kMaxInt32 = std::numeric_limits<std::int32_t>::max();

TEST(PixelRows, RowsAndColumnsUpToTheirLimitsAreTakenOneMoreIsTooLarge) {
  // Lifted, so that only the row and column limits apply; the pictures
  // below hold no pixels, so nothing is allocated.
  const TPictureLimit Limit(std::numeric_limits<std::uint64_t>::max());
  struct TCase {
    std::int64_t Width, Height;
    bool Taken;
  };
  // clang-format off
  const TCase Cases[] = {
      {kMaxInt32 / 4,     0,             true},   // rows of just under 2 GiB
      {kMaxInt32 / 4 + 1, 0,             false},
      {0,                 kMaxInt32,     true},
      {0,                 kMaxInt32 + 1, false},
      {-1,                0,             false},
      {0,                 -1,            false},
  };
  // clang-format on
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(testing::Message() << Case.Width << " x " << Case.Height);
    if (Case.Taken) {
      const TPixelRows Rows(Case.Width, Case.Height, 32, TRowOrder::BottomUp);
      EXPECT_EQ(Rows.Width(), Case.Width);
      EXPECT_EQ(Rows.Height(), Case.Height);
      EXPECT_EQ(Rows.SizeInBytes(), 0u);
    } else {
      ExpectImageError([&] { TPixelRows Rows(Case.Width, Case.Height, 32, TRowOrder::BottomUp); },
                       kImageTooLarge);
    }
  }
}

TEST(PixelRows, ThePictureLimitCountsThePictureIn32BitsAnEmptySideAsOne) {
  const TPictureLimit Limit(4 * 6);  // six 32-bit pixels
  struct TCase {
    std::int64_t Width, Height;
    int Bpp;
    bool Taken;
  };
  // clang-format off
  const TCase Cases[] = {
      {3, 2, 32, true},  {2, 3, 8, true},  {6, 0, 24, true},  {0, 6, 1, true},
      {7, 1, 8, false},  {1, 7, 1, false}, {7, 0, 24, false}, {0, 7, 32, false},
  };
  // clang-format on
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(testing::Message() << Case.Width << " x " << Case.Height << ", " << Case.Bpp);
    if (Case.Taken) {
      EXPECT_NO_THROW(TPixelRows(Case.Width, Case.Height, Case.Bpp, TRowOrder::TopDown));
    } else {
      ExpectImageError(
          [&] { TPixelRows Rows(Case.Width, Case.Height, Case.Bpp, TRowOrder::TopDown); },
          kImageTooLarge);
    }
  }
}

// 1 GiB in 32 bits unless set otherwise; rows of no height allocate nothing
// but count as one row against it.
TEST(PixelRows, TheDefaultPictureLimitIsOneGibibyteIn32Bits) {
  constexpr std::int64_t kPixelsInAGibibyte = std::int64_t{1} << 28;
  EXPECT_NO_THROW(TPixelRows(kPixelsInAGibibyte, 0, 32, TRowOrder::BottomUp));
  ExpectImageError([] { TPixelRows Rows(kPixelsInAGibibyte + 1, 0, 32, TRowOrder::BottomUp); },
                   kImageTooLarge);
}

}  // namespace
