// The row converters: packed indices unpacked in their order, channels in
// theirs, and in-place expansion giving the same pixels as converting into a
// new row.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/images/pixel_convert.h"
#include "platform/images/pixel_rows.h"

namespace {

// A palette whose entries all differ, so that a wrong index shows.
TPalette DistinctPalette() {
  // The step 0x010203 moves all three colour bytes, so entries 0, 1 and 2 are 0x405060, 0x415263
  // and 0x425466. Entry 255 is 0x0141515D: the upper entries also have a nonzero top byte, which
  // must come through the converter unchanged.
  TPalette Palette{};
  for (std::size_t I = 0; I < Palette.size(); ++I)
    Palette[I] = static_cast<std::uint32_t>(0x010203 * I + 0x405060);
  return Palette;
}

// Row must hold a whole number of pixels: the copy takes all Row.size() bytes, but Pixels has room
// for Row.size() / 4 words. Copying avoids reading the bytes through a misaligned word pointer.
std::vector<std::uint32_t> PixelsIn(const std::vector<unsigned char>& Row) {
  std::vector<std::uint32_t> Pixels(Row.size() / 4);
  std::memcpy(Pixels.data(), Row.data(), Row.size());
  return Pixels;
}

TEST(PixelConvert, IndicesAreUnpackedMostSignificantBitsFirst) {
  struct TCase {
    int Depth;
    std::vector<unsigned char> Source;
    std::vector<std::uint8_t> Indices;  // what the row stands for, left to right
  };
  // clang-format off
  const TCase Cases[] = {
      {1, {0b10110001, 0b01000000}, {1, 0, 1, 1, 0, 0, 0, 1, 0, 1}},
      {1, {0b00000001},             {0, 0, 0, 0, 0, 0, 0, 1}},
      {4, {0x12, 0x3F, 0xA0},       {0x1, 0x2, 0x3, 0xF, 0xA}},
      {4, {0xE7},                   {0xE}},
      {8, {0x00, 0xFF, 0x80},       {0x00, 0xFF, 0x80}},
  };
  // clang-format on
  const TPalette Palette = DistinctPalette();
  for (const TCase& Case : Cases) {
    // The width comes from the indices, not the source bytes, so leftover bits must be ignored:
    // {0xE7} at 4 bits is one pixel, 0xE, and its 7 is never expected.
    const auto Width = static_cast<std::int32_t>(Case.Indices.size());
    SCOPED_TRACE(testing::Message() << Case.Depth << " bits, width " << Width);
    std::vector<unsigned char> Target(4 * Case.Indices.size());
    ConvertIndexedRow(Case.Source.data(), Case.Depth, Width, Palette, Target.data());
    std::vector<std::uint32_t> Expected;
    for (const std::uint8_t Index : Case.Indices) Expected.push_back(Palette[Index]);
    EXPECT_EQ(PixelsIn(Target), Expected);
  }
}

TEST(PixelConvert, BlueGreenRedBytesBecomeWordsWithAZeroFourthByte) {
  // Widths 1 to 3: the last pixel is converted by bytes, the others by words.
  const std::vector<unsigned char> Source = {0x01, 0x02, 0x03, 0x11, 0x12,
                                             0x13, 0x21, 0x22, 0x23, 0xEE};
  // Blue comes first in memory and lands in the low byte: 01 02 03 becomes 0x030201. The 0xEE
  // after the third pixel would show up in a fourth byte taken from the source.
  const std::vector<std::uint32_t> All = {0x030201, 0x131211, 0x232221};
  for (std::int32_t Width = 1; Width <= 3; ++Width) {
    SCOPED_TRACE(Width);
    // Filled with 0xCD so that a fourth byte the converter fails to clear shows as 0xCD instead of
    // passing as zero.
    std::vector<unsigned char> Target(4 * static_cast<std::size_t>(Width), 0xCD);
    ConvertBgrRow(Source.data(), Width, Target.data());
    EXPECT_EQ(PixelsIn(Target), std::vector<std::uint32_t>(All.begin(), All.begin() + Width));
  }
}

TEST(PixelConvert, InPlaceExpansionMatchesConversionIntoANewRow) {
  const TPalette Palette = DistinctPalette();
  for (const int Depth : {8, 24}) {
    for (std::int32_t Width = 1; Width <= 9; ++Width) {
      SCOPED_TRACE(testing::Message() << Depth << " bits, width " << Width);
      const auto SourceBytes = PaddedRowBytes(static_cast<std::uint64_t>(Width), Depth);
      std::vector<unsigned char> Source(SourceBytes);
      // 37 is odd, so the first 256 values all differ (11, 48, 85, ...) and a pixel read from the
      // wrong place gives a different result.
      for (std::size_t I = 0; I < Source.size(); ++I)
        Source[I] = static_cast<unsigned char>(37 * I + 11);
      std::vector<unsigned char> Expected(4 * static_cast<std::size_t>(Width));
      if (Depth == 24) ConvertBgrRow(Source.data(), Width, Expected.data());
      else ConvertIndexedRow(Source.data(), Depth, Width, Palette, Expected.data());

      std::vector<unsigned char> Row(Expected.size());
      // The packed source sits at the start of the wider row. At 24 bits, writing pixel 0 first
      // would overwrite byte 3, the blue of pixel 1, before it was read.
      std::copy(Source.begin(), Source.end(), Row.begin());
      if (Depth == 24) ExpandBgrRowInPlace(Row.data(), Width);
      else ExpandIndexedRowInPlace(Row.data(), Width, Palette);
      EXPECT_EQ(Row, Expected);
    }
  }
}

}  // namespace
