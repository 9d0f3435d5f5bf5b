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

// An absolute run of Count indices 1, 2, 3, ... in the bottom row of an RLE4
// picture two rows high, after Lead pixels of 15 and before two of 14; the
// top row, after the end of line, is all 13. A run of 2N - 1 or 2N pixels
// takes N bytes, padded to an even count: a byte too many or too few, or
// padding miscounted, shifts the pixels after it or puts the data out of step.
struct TAbsoluteRunCase {
  const char* Name;
  int Width;
  int Lead;
  int Count;
  std::vector<int> BottomRow;  // indices, as decoded
};

std::vector<std::uint8_t> AbsoluteRunData(const TAbsoluteRunCase& Case) {
  std::vector<std::uint8_t> Data;
  if (Case.Lead > 0) PutRleRun(Data, Case.Lead, 0xFF);
  std::vector<std::uint32_t> Indices;
  for (int I = 1; I <= Case.Count; ++I) Indices.push_back(static_cast<std::uint32_t>(I));
  PutRleAbsolute(Data, true, Indices.data(), Case.Count);
  PutRleRun(Data, 2, 0xEE);
  Data.insert(Data.end(), {0, 0});  // end of line
  PutRleRun(Data, Case.Width, 0xDD);
  Data.insert(Data.end(), {0, 1});  // end of picture
  return Data;
}

TEST(BmpRle, Rle4AbsoluteRunsOfOddAndEvenLengthKeepTheDataInStep) {
  // clang-format off
  const TAbsoluteRunCase Cases[] = {
      // Name                          Width Lead Count BottomRow
      {"3 in 2 bytes",                  6,   1,    3,  {15, 1, 2, 3, 14, 14}},
      {"4 in 2 bytes",                  7,   1,    4,  {15, 1, 2, 3, 4, 14, 14}},
      {"5 in 3 bytes, padded",          8,   1,    5,  {15, 1, 2, 3, 4, 5, 14, 14}},
      {"6 in 3 bytes, padded",          9,   1,    6,  {15, 1, 2, 3, 4, 5, 6, 14, 14}},
      {"8 in 4 bytes, first in row",   10,   0,    8,  {1, 2, 3, 4, 5, 6, 7, 8, 14, 14}},
      {"10 in 5 bytes, padded",        13,   1,   10,  {15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 14}},
      {"4 ending at the right edge",    5,   1,    4,  {15, 1, 2, 3, 4}},
      {"5 ending at the right edge",    6,   1,    5,  {15, 1, 2, 3, 4, 5}},
      {"6 ending at the right edge",    6,   0,    6,  {1, 2, 3, 4, 5, 6}},
      {"6 running 2 past the edge",     5,   1,    6,  {15, 1, 2, 3, 4}},
      {"7 running 2 past the edge",     6,   1,    7,  {15, 1, 2, 3, 4, 5}},
  };
  // clang-format on
  for (const TAbsoluteRunCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TBitmap Bitmap =
        BitmapFromBytes(IndexedBmp(4, TBmpCompression::Rle4, Case.Width, 2, AbsoluteRunData(Case)));
    const std::vector<int> TopRow(static_cast<std::size_t>(Case.Width), 13);
    EXPECT_EQ(PixelsOf(Bitmap), Colours(4, {TopRow, Case.BottomRow}));
  }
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
// Data that stop without an end of picture: what they gave stays, and every
// pixel after it takes entry 0, however far the last code got.
TEST(BmpRle, DataEndingWithoutEndOfPictureLeaveTheRestAtEntryZero) {
  struct TCase {
    const char* Name;
    std::vector<std::uint8_t> Data;
    std::vector<std::vector<int>> Expected;  // top row first
  };
  const TCase Cases[] = {
      {"inside the first row", {2, 7}, {{0, 0, 0}, {0, 0, 0}, {7, 7, 0}}},
      {"after an end of line", {2, 7, 0, 0, 1, 9}, {{0, 0, 0}, {9, 0, 0}, {7, 7, 0}}},
      {"after a delta", {1, 5, 0, 2, 1, 1}, {{0, 0, 0}, {0, 0, 0}, {5, 0, 0}}},
      {"after an absolute run", {0, 3, 4, 5, 6, 0}, {{0, 0, 0}, {0, 0, 0}, {4, 5, 6}}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TBitmap Bitmap = BitmapFromBytes(IndexedBmp(8, TBmpCompression::Rle8, 3, 3, Case.Data));
    EXPECT_EQ(PixelsOf(Bitmap), Colours(8, Case.Expected));
  }
}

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
// The decoder reads its data 4 KiB at a time: a last read of a single byte
// still gives its pixel, here the first of an absolute run cut short.
TEST(BmpRle, OneByteBeyondTheReadBufferStillGivesItsPixel) {
  constexpr int kRuns = 2047;  // runs of one pixel, two bytes each
  std::vector<std::uint8_t> Data;
  for (int I = 0; I < kRuns; ++I) PutRleRun(Data, 1, static_cast<std::uint8_t>(1 + I % 200));
  Data.insert(Data.end(), {0, 3, 222});  // an absolute run of 3 whose data stop after one
  ASSERT_EQ(Data.size(), 4096u + 1);
  constexpr int kWidth = kRuns + 4;
  TBitmap Bitmap = BitmapFromBytes(IndexedBmp(8, TBmpCompression::Rle8, kWidth, 1, Data));
  std::vector<int> Indices;
  for (int I = 0; I < kRuns; ++I) Indices.push_back(1 + I % 200);
  Indices.insert(Indices.end(), {222, 0, 0, 0});
  EXPECT_EQ(PixelsOf(Bitmap), Colours(8, {Indices}));
}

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
