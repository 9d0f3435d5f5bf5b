// In-place row expansion gives the same pixels as converting into a new row.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/images/pixel_convert.h"
#include "platform/images/pixel_rows.h"

namespace {

TEST(PixelConvert, InPlaceExpansionMatchesConversionIntoANewRow) {
  // The step differs in each channel, so a wrong index or swapped channels show up: entry 0 is
  // 0x405060 and entry 1 is 0x415263.
  TPalette Palette{};
  for (std::size_t I = 0; I < Palette.size(); ++I)
    Palette[I] = static_cast<std::uint32_t>(0x010203 * I + 0x405060);
  for (const int Depth : {1, 4, 8, 24}) {
    // Widths up to 9 include rows that end inside a byte: 9 pixels at 1 bit use one bit of the
    // second byte.
    for (std::int32_t Width = 1; Width <= 9; ++Width) {
      SCOPED_TRACE(testing::Message() << Depth << " bits, width " << Width);
      const auto SourceBytes = PaddedRowBytes(static_cast<std::uint64_t>(Width), Depth);
      std::vector<unsigned char> Source(SourceBytes);
      for (std::size_t I = 0; I < Source.size(); ++I)
        Source[I] = static_cast<unsigned char>(37 * I + 11);
      std::vector<unsigned char> Expected(4 * static_cast<std::size_t>(Width));
      if (Depth == 24) ConvertBgrRow(Source.data(), Width, Expected.data());
      else ConvertIndexedRow(Source.data(), Depth, Width, Palette, Expected.data());

      // Sized for the 32-bit result, with the source at its front. Source and result overlap: at
      // 24 bits, writing pixel 0 covers the first byte of pixel 1.
      std::vector<unsigned char> Row(Expected.size());
      std::copy(Source.begin(), Source.end(), Row.begin());
      if (Depth == 24) ExpandBgrRowInPlace(Row.data(), Width);
      else ExpandIndexedRowInPlace(Row.data(), Depth, Width, Palette);
      EXPECT_EQ(Row, Expected);
    }
  }
}

}  // namespace
