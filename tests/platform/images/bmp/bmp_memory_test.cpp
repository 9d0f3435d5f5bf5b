// The bitmap reader's memory: whatever a file declares or holds beyond its
// picture, a read takes at most the 32-bit picture and a fixed slack; and
// rows that have room for 32 bits are widened where they lie. Counted
// through the allocation hooks of sanitized builds; skipped elsewhere.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/bmp_samples.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/image_test_support.h"
#include "tests/support/jpeg_writer.h"
#include "tests/support/live_heap.h"

namespace {

constexpr std::int64_t kSlackBytes = std::int64_t{1} << 20;

struct TMemoryCase {
  const char* Name;
  std::vector<std::uint8_t> File;
  std::int32_t Width;
  std::int32_t Height;
};

// Only the headers: a picture of Width x 1 whose pixel data are all missing.
std::vector<std::uint8_t> HeadersOnly(std::int32_t Width, int Bpp, TBmpCompression Compression) {
  TBmpFile File;
  File.Width = Width;
  File.Height = 1;
  File.BitsPerPixel = static_cast<std::uint16_t>(Bpp);
  File.Compression = Compression;
  if (Compression == TBmpCompression::BitFields) File.Masks = {{0xFF0000, 0xFF00, 0xFF}};
  if (Bpp <= 8) File.Palette = SamplePalette(1 << Bpp);
  return WriteBmp(File);
}

// A small RLE8 picture whose data go on for Extra bytes: after the end of
// the picture, or as runs beyond the right edge of a row that never ends.
std::vector<std::uint8_t> LongRle(bool AfterTheEnd, std::size_t Extra) {
  std::vector<std::uint8_t> Data = EncodeRle(false, 64, 64, false, [](int X, int Y) {
    return static_cast<std::uint32_t>(X / 4 + Y) & 0xFF;
  });
  if (!AfterTheEnd) Data.resize(Data.size() - 2);  // drop the end of picture
  for (std::size_t I = 0; I < Extra / 2; ++I) Data.insert(Data.end(), {255, 7});
  return IndexedBmp(8, TBmpCompression::Rle8, 64, 64, std::move(Data));
}

std::vector<TMemoryCase> MemoryCases() {
  constexpr std::int32_t kWide = 1 << 22;  // a 16 MiB picture one row high
  return {
      {.Name = "32 bpp with masks, wide, no pixel data",
       .File = HeadersOnly(kWide, 32, TBmpCompression::BitFields),
       .Width = kWide,
       .Height = 1},
      {.Name = "24 bpp, wide, no pixel data",
       .File = HeadersOnly(kWide, 24, TBmpCompression::Rgb),
       .Width = kWide,
       .Height = 1},
      {.Name = "16 bpp, wide, no pixel data",
       .File = HeadersOnly(kWide, 16, TBmpCompression::Rgb),
       .Width = kWide,
       .Height = 1},
      {.Name = "8 bpp, wide, no pixel data",
       .File = HeadersOnly(kWide, 8, TBmpCompression::Rgb),
       .Width = kWide,
       .Height = 1},
      {.Name = "1 bpp, wide, no pixel data",
       .File = HeadersOnly(kWide, 1, TBmpCompression::Rgb),
       .Width = kWide,
       .Height = 1},
      {.Name = "RLE8 with 8 MiB after the end of the picture",
       .File = LongRle(true, 8 << 20),
       .Width = 64,
       .Height = 64},
      {.Name = "RLE8 whose last row runs on for 8 MiB",
       .File = LongRle(false, 8 << 20),
       .Width = 64,
       .Height = 64},
  };
}

TEST(BmpMemory, PeakIsThePictureAndAFixedSlack) {
  if (!TLiveHeap::Available()) GTEST_SKIP() << "needs the sanitizers' allocation hooks";
  for (const TMemoryCase& Case : MemoryCases()) {
    SCOPED_TRACE(Case.Name);
    std::int32_t Width = 0, Height = 0;
    const std::int64_t Peak = TLiveHeap::PeakDuring([&] {
      TBitmap Bitmap = BitmapFromBytes(Case.File);
      Bitmap.ConvertTo32Bit();
      Width = Bitmap.Width();
      Height = Bitmap.Height();
    });
    EXPECT_EQ(Width, Case.Width);
    EXPECT_EQ(Height, Case.Height);
    const std::int64_t Picture = std::int64_t{Case.Width} * Case.Height * 4;
    EXPECT_LE(Peak, Picture + kSlackBytes) << "picture " << Picture << " bytes";
    EXPECT_GE(Peak, Picture);  // the hooks do count
  }
}

// A JPEG decoded to its own depth has rows with room for 32 bits: converting
// it takes no second picture. The picture is larger than the slack, so that
// a second one would show.
TEST(BitmapConversion, RowsWithRoomFor32BitsAreWidenedInPlace) {
  if (!TLiveHeap::Available()) GTEST_SKIP() << "needs the sanitizers' allocation hooks";
  constexpr int kSide = 1024;
  constexpr std::int64_t kPicture = std::int64_t{kSide} * kSide * 4;
  static_assert(kPicture > 2 * kSlackBytes);
  struct TCase {
    const char* Name;
    int Components;
    int BitsPerPixel;  // before the conversion
  };
  const TCase Cases[] = {
      {.Name = "colour", .Components = 3, .BitsPerPixel = 24},
      {.Name = "greyscale, through its palette", .Components = 1, .BitsPerPixel = 8},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TBitmap Bitmap;
    Bitmap.Assign(JpegFromBytes(WriteJpeg(
        {.Width = kSide, .Height = kSide, .Components = Case.Components}, JpegTestPixel)));
    ASSERT_EQ(Bitmap.BitsPerPixel(), Case.BitsPerPixel);
    const std::int64_t Peak = TLiveHeap::PeakDuring([&] { Bitmap.ConvertTo32Bit(); });
    EXPECT_EQ(Bitmap.BitsPerPixel(), 32);
    EXPECT_LE(Peak, kSlackBytes) << "picture " << kPicture << " bytes";
  }
}

// Rows wider than the reader's slices: the same pixels as narrow rows give,
// across slice boundaries, with the data cut short half-way through the
// second row (missing pixels are zero: palette entry 0 or black).
TEST(BmpWideRows, ConvertAcrossSlicesAndStopWhereTheDataStop) {
  constexpr std::int32_t kWidth = 140001;
  const std::array<std::uint32_t, 3> Masks565 = {0xF800, 0x07E0, 0x001F};
  for (const int Bpp : {1, 4, 8, 16, 24, 32}) {
    SCOPED_TRACE(Bpp);
    const auto Value = [&](int X, int Y) {
      const auto Mixed =
          static_cast<std::uint32_t>(X) * 2654435761u ^ static_cast<std::uint32_t>(Y);
      return Bpp < 32 ? Mixed & ((1u << Bpp) - 1) : Mixed;
    };
    TBmpFile File;
    File.Width = kWidth;
    File.BitsPerPixel = static_cast<std::uint16_t>(Bpp);
    if (Bpp <= 8) File.Palette = SamplePalette(1 << Bpp);
    if (Bpp == 16) File.Compression = TBmpCompression::BitFields, File.Masks = Masks565;
    if (Bpp == 32)
      File.Compression = TBmpCompression::BitFields, File.Masks = {{0xFF0000, 0xFF00, 0xFF}};
    File.Pixels = EncodeRows(Bpp, kWidth, 2, true, Value);
    File.Height = -2;  // top-down: the first stored row is the top one
    const std::size_t Stride = File.Pixels.size() / 2;
    File.Pixels.resize(Stride + Stride / 2 / 12 * 12);  // on a pixel boundary at every depth
    const auto Colour = [&](std::uint32_t V) -> std::uint32_t {
      if (Bpp <= 8) return File.Palette[V];
      if (Bpp == 16)
        return ScaleMasked(V, Masks565[0]) << 16 | ScaleMasked(V, Masks565[1]) << 8 |
               ScaleMasked(V, Masks565[2]);
      return V & 0xFFFFFF;
    };
    // Whether the file holds all bits of pixel X of row Y.
    const auto Present = [&](int X, int Y) {
      const std::size_t EndBit = static_cast<std::size_t>(Y) * Stride * 8 +
                                 static_cast<std::size_t>(X + 1) * static_cast<std::size_t>(Bpp);
      return EndBit <= File.Pixels.size() * 8;
    };
    TBitmap Bitmap = BitmapFromBytes(WriteBmp(File));
    const auto Pixels = PixelsOf(Bitmap);
    ASSERT_EQ(Pixels.size(), 2 * static_cast<std::size_t>(kWidth));
    std::size_t Wrong = 0;
    for (int Y = 0; Y < 2; ++Y)
      for (int X = 0; X < kWidth; ++X) {
        const std::uint32_t Expected = Present(X, Y) ? Colour(Value(X, Y)) : Colour(0);
        Wrong += Pixels[static_cast<std::size_t>(Y * kWidth + X)] != Expected;
      }
    EXPECT_EQ(Wrong, 0u);
  }
}

}  // namespace
