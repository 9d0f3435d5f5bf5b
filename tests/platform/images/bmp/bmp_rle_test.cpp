// The RLE8 and RLE4 decoder: its codes, data that end early or go on past
// the end of the picture, and data longer than its read buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/images/bitmap.h"
#include "tests/support/bmp_samples.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/image_test_support.h"

namespace {

// A small colour-table bitmap around hand-written pixel data.
std::vector<std::uint8_t> IndexedBmp(int Bpp, TBmpCompression Compression, int Width, int Height,
                                     std::vector<std::uint8_t> Pixels) {
  TBmpFile File;
  File.Width = Width;
  File.Height = Height;
  File.BitsPerPixel = static_cast<std::uint16_t>(Bpp);
  File.Compression = Compression;
  File.Palette = SamplePalette(1 << Bpp);
  File.Pixels = std::move(Pixels);
  return WriteBmp(File);
}

// Colours of an index grid given top row first.
std::vector<std::uint32_t> Colours(int Bpp, const std::vector<std::vector<int>>& Rows) {
  const auto Palette = SamplePalette(1 << Bpp);
  std::vector<std::uint32_t> Out;
  for (const auto& Row : Rows)
    for (int Index : Row) Out.push_back(Palette[static_cast<std::size_t>(Index)]);
  return Out;
}

TEST(BmpRle, Rle8CodesRunsDeltaAbsoluteEndOfLineAndEndOfPicture) {
  TBitmap Bitmap = BitmapFromBytes(
      IndexedBmp(8, TBmpCompression::Rle8, 4, 4,
                 {2, 1,              // stored row 0: two pixels of 1
                  0, 2, 1, 2,        // delta: one right, two rows down (x 3 of stored row 2)
                  1, 2,              // stored row 2, x 3
                  0, 0,              // end of line: stored row 3
                  0, 3, 3, 2, 1, 0,  // absolute run of three, padded to 16 bits
                  5, 3,              // run of five from x 3: cut at the right edge, no wrap
                  0, 1,              // end of picture
                  1, 1}));           // after the end: ignored
  EXPECT_EQ(PixelsOf(Bitmap), Colours(8, {{3, 2, 1, 3}, {0, 0, 0, 2}, {0, 0, 0, 0}, {1, 1, 0, 0}}));
}

TEST(BmpRle, Rle4CodesAlternatingRunsDeltaAndOddAbsoluteRun) {
  TBitmap Bitmap =
      BitmapFromBytes(IndexedBmp(4, TBmpCompression::Rle4, 5, 3,
                                 {3, 0x12,     // stored row 0: 1, 2, 1
                                  0, 2, 2, 1,  // delta: two right (past the edge), one row down
                                  0, 0,        // end of line
                                  0, 5, 0x12, 0x34, 0x50,
                                  0,  // absolute run of five nibbles in three bytes, padded
                                  0, 1}));
  EXPECT_EQ(PixelsOf(Bitmap), Colours(4, {{1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}, {1, 2, 1, 0, 0}}));
}

TEST(BmpRle, DeltaMovingDownSkipsRowsAndKeepsTheColumn) {
  TBitmap Bitmap =
      BitmapFromBytes(IndexedBmp(8, TBmpCompression::Rle8, 3, 4, {1, 5, 0, 2, 1, 3, 1, 6, 0, 1}));
  EXPECT_EQ(PixelsOf(Bitmap), Colours(8, {{0, 0, 6}, {0, 0, 0}, {0, 0, 0}, {5, 0, 0}}));
}

TEST(BmpRle, DataEndingInsideACodeStopCleanly) {
  const std::vector<std::uint8_t> Full = {2, 7, 0, 3, 1, 2, 3, 0, 0, 0, 2, 4, 0, 2, 1, 1, 0, 1};
  for (std::size_t Cut = 0; Cut <= Full.size(); ++Cut) {
    SCOPED_TRACE(Cut);
    TBitmap Bitmap = BitmapFromBytes(IndexedBmp(
        8, TBmpCompression::Rle8, 5, 3,
        std::vector<std::uint8_t>(Full.begin(), Full.begin() + static_cast<std::ptrdiff_t>(Cut))));
    EXPECT_EQ(PixelsOf(Bitmap).size(), 15u);
  }
}

// An end of picture ends the decoding wherever it stands: what follows in
// the data is not read, and the picture keeps what was decoded before it.
TEST(BmpRle, EndOfPictureBeforeTheDataEndKeepsThePictureSoFar) {
  TBitmap Bitmap = BitmapFromBytes(IndexedBmp(8, TBmpCompression::Rle8, 3, 3,
                                              {2, 1,              // stored row 0: two pixels of 1
                                               0, 1,              // end of picture, inside row 0
                                               1, 3, 0, 0, 3, 4,  // not read: x 2 of row 0, row 1
                                               0, 0, 3, 5}));     // and stored row 2
  EXPECT_EQ(PixelsOf(Bitmap), Colours(8, {{0, 0, 0}, {0, 0, 0}, {1, 1, 0}}));
}

// Indices that never repeat side by side make absolute runs, a byte a pixel:
// the data fill the decoder's 4 KiB read buffer three times over.
TEST(BmpRle, DataLongerThanTheReadBufferDecodeToTheLastRow) {
  constexpr int kWidth = 100;
  constexpr int kHeight = 120;
  const auto Index = [](int X, int Y) {
    return static_cast<std::uint32_t>(X * 7 + Y * 13 + X * Y) % 251;
  };
  const auto Data = EncodeRle(false, kWidth, kHeight, false, Index);
  ASSERT_GT(Data.size(), 3 * 4096u);
  TBitmap Bitmap = BitmapFromBytes(IndexedBmp(8, TBmpCompression::Rle8, kWidth, kHeight, Data));
  const auto Palette = SamplePalette(256);
  std::vector<std::uint32_t> Expected;
  for (int Y = 0; Y < kHeight; ++Y)
    for (int X = 0; X < kWidth; ++X) Expected.push_back(Palette[Index(X, Y)]);
  EXPECT_EQ(PixelsOf(Bitmap), Expected);
}

}  // namespace
