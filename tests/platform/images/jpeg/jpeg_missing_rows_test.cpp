// TJpegDecompressor::ReadRows when the data stop coming: the rows that never
// arrive are blackened, also in memory that held other bytes before, and
// handed over like the rows that did.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "platform/images/jpeg/jpeg_decompressor.h"
#include "tests/support/jpeg_writer.h"

// libjpeg's memory source never runs dry: at the end of the data it makes up
// an end of image and libjpeg fills the rest of the picture itself. A source
// that stops delivering suspends the decoder instead, and rows go missing.
extern "C" {
static boolean StopDelivering(j_decompress_ptr) { return FALSE; }
}

namespace {

constexpr int kWidth = 37;
constexpr int kHeight = 48;
constexpr unsigned char kHeldBefore = 0xA5;

// Rows of the sizes TJPEGImage decodes to: colour in 24 and in 32 bits, and
// 8 (greyscale, here without the colour reduction that gives it a palette).
struct TOutputCase {
  const char* Name;
  int Components;  // of the file
  J_COLOR_SPACE OutputSpace;
  int BytesPerPixel;  // of the rows libjpeg writes
};

struct TBatch {
  JDIMENSION First;
  JDIMENSION Count;
  bool operator==(const TBatch&) const = default;
};

// Rows as ReadRows leaves them, laid out as a picture's are (bottom-up, with
// room for 32 bits a pixel) in memory filled with kHeldBefore, and the
// batches it handed over.
struct TReadRows {
  std::size_t Stride = std::size_t{kWidth} * 4;
  std::vector<unsigned char> Memory = std::vector<unsigned char>(Stride * kHeight, kHeldBefore);
  std::vector<TBatch> Batches;
  JDIMENSION FirstMissing = kHeight;

  unsigned char* Row(int Y) {
    return Memory.data() + Stride * static_cast<std::size_t>(kHeight - 1 - Y);
  }
};

// Decodes the first Size bytes of File; with Suspend, the source stops
// delivering there rather than ending the image.
TReadRows ReadRowsOf(const std::vector<std::uint8_t>& File, std::size_t Size,
                     const TOutputCase& Case, bool Suspend) {
  TReadRows Read;
  TJpegDecompressor Jpeg(File.data(), Size);
  if (Suspend) Jpeg.Info().src->fill_input_buffer = StopDelivering;
  Jpeg.ReadHeader();
  Jpeg.Info().out_color_space = Case.OutputSpace;
  Jpeg.CalcOutputDimensions();
  Jpeg.Start();
  Jpeg.ReadRows(Read.Row(0), -static_cast<std::ptrdiff_t>(Read.Stride),
                [&](JDIMENSION First, JDIMENSION Count) {
                  Read.Batches.push_back({First, Count});
                });
  Read.FirstMissing = Jpeg.Info().output_scanline;
  return Read;
}

// Where the data stop: halfway between the start of scan and the end.
std::size_t HalfwayThroughTheScan(const std::vector<std::uint8_t>& File) {
  std::size_t Start = 0;
  while (Start + 1 < File.size() && !(File[Start] == 0xFF && File[Start + 1] == 0xDA)) ++Start;
  return Start + (File.size() - Start) / 2;
}

// Each row once, in order, the missing ones in one last batch.
void ExpectEveryRowHandedOver(const TReadRows& Read) {
  JDIMENSION Next = 0;
  for (const TBatch& Batch : Read.Batches) {
    EXPECT_EQ(Batch.First, Next);
    Next = Batch.First + Batch.Count;
  }
  EXPECT_EQ(Next, JDIMENSION{kHeight});
  ASSERT_FALSE(Read.Batches.empty());
  EXPECT_EQ(Read.Batches.back(), (TBatch{Read.FirstMissing, kHeight - Read.FirstMissing}));
}

TEST(JpegMissingRows, AreBlackInMemoryThatHeldOtherBytes) {
  // clang-format off
  const TOutputCase Cases[] = {
      // Name                Components OutputSpace    BytesPerPixel
      {"colour to 24 bits",  3,         JCS_EXT_BGR,   3},
      {"colour to 32 bits",  3,         JCS_EXT_BGRX,  4},
      {"greyscale to 8",     1,         JCS_GRAYSCALE, 1},
  };
  // clang-format on
  for (const TOutputCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const auto File = WriteJpeg({.Width = kWidth, .Height = kHeight, .Components = Case.Components},
                                JpegTestPixel);
    TReadRows Whole = ReadRowsOf(File, File.size(), Case, false);
    TReadRows Cut = ReadRowsOf(File, HalfwayThroughTheScan(File), Case, true);
    ASSERT_GT(Cut.FirstMissing, 0u);
    ASSERT_LT(Cut.FirstMissing, JDIMENSION{kHeight});
    ExpectEveryRowHandedOver(Cut);
    const std::size_t RowBytes = std::size_t{kWidth} * static_cast<std::size_t>(Case.BytesPerPixel);
    for (int Y = 0; Y < kHeight; ++Y) {
      SCOPED_TRACE(testing::Message() << "row " << Y);
      const std::vector<unsigned char> Pixels(Cut.Row(Y), Cut.Row(Y) + RowBytes);
      const std::vector<unsigned char> Beyond(Cut.Row(Y) + RowBytes, Cut.Row(Y) + Cut.Stride);
      if (static_cast<JDIMENSION>(Y) < Cut.FirstMissing)
        EXPECT_EQ(Pixels, std::vector<unsigned char>(Whole.Row(Y), Whole.Row(Y) + RowBytes));
      else EXPECT_EQ(Pixels, std::vector<unsigned char>(RowBytes, 0));
      // Nothing is written past a row's pixels.
      EXPECT_EQ(Beyond, std::vector<unsigned char>(Cut.Stride - RowBytes, kHeldBefore));
    }
  }
}

}  // namespace
