// The JPEG image class against libjpeg's own decode with the same settings.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/images/bitmap.h"
#include "platform/images/jpeg_image.h"
#include "tests/support/case_names.h"
#include "tests/support/image_test_support.h"
#include "tests/support/jpeg_writer.h"

namespace {

// What libjpeg itself makes of File: top row first, 0x00RRGGBB, through the
// colour map when Quantize is set.
std::vector<std::uint32_t> ReferenceDecode(const std::vector<std::uint8_t>& File, bool Quantize) {
  jpeg_decompress_struct Info;
  jpeg_error_mgr Error;
  // The standard handler ends the process on an error, so only files that libjpeg can decode may
  // be passed in.
  Info.err = jpeg_std_error(&Error);
  jpeg_create_decompress(&Info);
  jpeg_mem_src(&Info, File.data(), static_cast<unsigned long>(File.size()));
  jpeg_read_header(&Info, TRUE);
  // These settings must stand between jpeg_read_header, which fills in the defaults, and
  // jpeg_start_decompress, which acts on them. They have to match those of TJPEGImage, or the
  // exact comparison of pixels fails.
  Info.dct_method = JDCT_ISLOW;
  Info.do_block_smoothing = TRUE;
  if (Quantize) {
    Info.quantize_colors = TRUE;
    Info.desired_number_of_colors = 236;
  }
  jpeg_start_decompress(&Info);
  // With quantizing, a pixel is one index into the colour map; without it, a colour file gives
  // three samples. A row 21 pixels wide then takes 21 or 63 bytes.
  const int Components = Info.output_components;
  std::vector<JSAMPLE> Row(Info.output_width * static_cast<std::size_t>(Components));
  std::vector<std::uint32_t> Pixels;
  // jpeg_read_scanlines advances output_scanline itself, which is what ends this loop.
  while (Info.output_scanline < Info.output_height) {
    JSAMPROW Rows[1] = {Row.data()};
    jpeg_read_scanlines(&Info, Rows, 1);
    for (JDIMENSION X = 0; X < Info.output_width; ++X) {
      std::uint32_t R, G, B;
      if (Quantize) {
        const int I = Row[X];
        R = Info.colormap[0][I];
        // The colour map of a greyscale file has a single component, so green and blue repeat the
        // first instead of reading maps that do not exist.
        G = Info.out_color_components == 3 ? Info.colormap[1][I] : R;
        B = Info.out_color_components == 3 ? Info.colormap[2][I] : R;
      } else {
        // This indexing needs three samples a pixel. A one-component file must therefore come with
        // Quantize set, as the caller below sees to; otherwise the reads would run past the row.
        R = Row[X * 3], G = Row[X * 3 + 1], B = Row[X * 3 + 2];
      }
      Pixels.push_back(R << 16 | G << 8 | B);
    }
  }
  jpeg_finish_decompress(&Info);
  jpeg_destroy_decompress(&Info);
  return Pixels;
}

// One file to write and decode. Params shapes the file, while Reduce is a choice made when it is
// loaded, so the same file can be tried at either colour depth.
struct TJpegCase {
  const char* Name;
  TJpegParams Params;
  bool Reduce;
};
using case_names::PrintTo;

class JpegDecodingTest : public testing::TestWithParam<TJpegCase> {};

// Decodes each file along three paths that must agree pixel for pixel: Assign followed by
// ConvertTo32Bit, AssignAs32Bit in one pass, and libjpeg called directly.
TEST_P(JpegDecodingTest, MatchesLibjpegsOwnDecode) {
  const TJpegCase& Case = GetParam();
  const auto File = WriteJpeg(Case.Params, JpegTestPixel);
  TJPEGImage Jpeg = JpegFromBytes(File, Case.Reduce);
  EXPECT_EQ(Jpeg.Width(), Case.Params.Width);
  EXPECT_EQ(Jpeg.Height(), Case.Params.Height);
  TBitmap Bitmap;
  Bitmap.Assign(Jpeg);
  // A greyscale file comes out with a palette even when no reduction is asked for, so the
  // reference has to be quantized for it too.
  const bool Quantized = Case.Params.Components == 1 || Case.Reduce;
  EXPECT_EQ(Bitmap.BitsPerPixel(), Quantized ? 8 : 24);
  Bitmap.ConvertTo32Bit();
  EXPECT_EQ(Bitmap.BitsPerPixel(), 32);
  EXPECT_EQ(PixelsOf(Bitmap), ReferenceDecode(File, Quantized));
  // The pitch is negative because the rows lie bottom-up in memory, each four bytes a pixel: a
  // width of 21 gives -84.
  EXPECT_EQ(PitchOf(Bitmap), -4 * Case.Params.Width);

  // Decoding and converting in one pass gives the same 32-bit picture, but
  // for the fourth bytes, which nothing reads (PixelsOf drops them).
  TBitmap OnePass;
  OnePass.AssignAs32Bit(Jpeg);
  EXPECT_EQ(OnePass.BitsPerPixel(), 32);
  EXPECT_EQ(PixelsOf(OnePass), PixelsOf(Bitmap));
  EXPECT_EQ(PitchOf(OnePass), PitchOf(Bitmap));
}

// Widths and heights such as 21 by 13 or 33 by 17 are no multiples of libjpeg's 8-pixel blocks, so
// the picture ends inside a block; 16 by 16 fills its blocks exactly.
INSTANTIATE_TEST_SUITE_P(
    Kinds, JpegDecodingTest,
    testing::Values(
        TJpegCase{
            .Name = "colour",
            .Params =
                {.Width = 21, .Height = 13, .Components = 3, .Progressive = false, .Quality = 90},
            .Reduce = false},
        TJpegCase{
            .Name = "colour_progressive",
            .Params =
                {.Width = 33, .Height = 17, .Components = 3, .Progressive = true, .Quality = 75},
            .Reduce = false},
        TJpegCase{
            .Name = "greyscale",
            .Params =
                {.Width = 19, .Height = 11, .Components = 1, .Progressive = false, .Quality = 90},
            .Reduce = false},
        TJpegCase{
            .Name = "greyscale_progressive",
            .Params =
                {.Width = 16, .Height = 16, .Components = 1, .Progressive = true, .Quality = 60},
            .Reduce = false},
        TJpegCase{
            .Name = "colour_reduced_for_a_few_colour_desktop",
            .Params =
                {.Width = 24, .Height = 20, .Components = 3, .Progressive = false, .Quality = 90},
            .Reduce = true},
        TJpegCase{
            .Name = "one_pixel",
            .Params =
                {.Width = 1, .Height = 1, .Components = 3, .Progressive = false, .Quality = 90},
            .Reduce = false}),
    TCaseName());

// Colour stays full unless the desktop asks for fewer colours.
TEST(JpegColour, ANewImageKeepsFullColour) {
  // The image is loaded directly, not through JpegFromBytes, which also takes the colour choice,
  // so that the default of a new TJPEGImage is what gets tested.
  const auto File = WriteJpeg({}, JpegTestPixel);
  TJPEGImage Jpeg;
  TMemorySource Source(File.data(), File.size());
  Jpeg.LoadFromStream(Source);
  TBitmap Bitmap;
  Bitmap.Assign(Jpeg);
  EXPECT_EQ(Bitmap.BitsPerPixel(), 24);
}

TEST(JpegGreyscale, ComesOutWith236GreyLevels) {
  // The picture is a ramp of greys in steps of 4. Multiplying by 0x010101 copies the level into
  // all three channels: column 63 gives 252, or 0xFCFCFC.
  TJPEGImage Jpeg = JpegFromBytes(WriteJpeg({64, 8, 1, false, 95}, [](int X, int) {
    return static_cast<std::uint32_t>(X * 4) * 0x010101u;
  }));
  TBitmap Bitmap;
  Bitmap.Assign(Jpeg);
  ASSERT_EQ(Bitmap.BitsPerPixel(), 8);
  // Every level of the quantizer is a grey; the levels span black to white.
  const TPalette& Palette = Bitmap.Palette();
  for (std::size_t I = 0; I < 236; ++I) {
    // The low byte is taken as the level and must reappear in the other two; the comparison also
    // requires the top byte of the entry to be zero.
    const std::uint32_t Grey = Palette[I] & 0xFF;
    EXPECT_EQ(Palette[I], Grey * 0x010101u) << I;
  }
  EXPECT_EQ(Palette[0], 0u);
  EXPECT_EQ(Palette[235], 0xFFFFFFu);
  EXPECT_EQ(Palette[236], 0u);  // nothing beyond the 236
}

// Patches a JPEG file at the first marker Marker, Offset bytes after it.
std::vector<std::uint8_t> PatchedAfterMarker(std::vector<std::uint8_t> File, std::uint8_t Marker,
                                             std::size_t Offset, std::uint8_t Value) {
  for (std::size_t I = 0; I + 1 < File.size(); ++I)
    if (File[I] == 0xFF && File[I + 1] == Marker) {
      // Offset counts from the 0xFF of the marker, not from the byte after it. In a baseline frame
      // header (0xC0), two marker bytes and two length bytes come first, so the precision is at 4
      // and the height at 5 and 6. An offset beyond the file makes at() throw.
      File.at(I + Offset) = Value;
      return File;
    }
  // The failure is recorded without stopping the test, and the file goes back unpatched.
  ADD_FAILURE() << "marker not found";
  return File;
}

TEST(JpegErrors, RaiseJpegErrorWithLibjpegsCode) {
  const auto Good = WriteJpeg({16, 16, 3, false, 90}, JpegTestPixel);
  const auto Progressive = WriteJpeg({16, 16, 3, true, 90}, JpegTestPixel);
  struct TCase {
    const char* Name;
    std::vector<std::uint8_t> File;
    int Code;
    bool InHeader;  // raised by loading rather than by decoding
  };
  // The offset for the bad progression is 2 marker bytes, 2 of length, 1 component count, 3 pairs
  // for the components and 1 for the start of the band: 12, the end of the band. It holds only
  // while the first scan covers three components.
  const TCase Cases[] = {
      {.Name = "empty", .File = {}, .Code = JERR_INPUT_EMPTY, .InHeader = true},
      {.Name = "a bitmap",
       .File = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       .Code = JERR_NO_SOI,
       .InHeader = true},
      {.Name = "start of image only",
       .File = {0xFF, 0xD8},
       .Code = JERR_NO_IMAGE,
       .InHeader = true},
      {.Name = "12-bit precision",
       .File = PatchedAfterMarker(Good, 0xC0, 4, 12),
       .Code = JERR_BAD_PRECISION,
       .InHeader = true},
      {.Name = "zero height",
       .File = PatchedAfterMarker(PatchedAfterMarker(Good, 0xC0, 5, 0), 0xC0, 6, 0),
       .Code = JERR_EMPTY_IMAGE,
       .InHeader = true},
      // First scan of a progressive file: a DC scan that claims AC coefficients.
      {.Name = "bad progression",
       .File = PatchedAfterMarker(Progressive, 0xDA, 2 + 2 + 1 + 2 * 3 + 1, 5),
       .Code = JERR_BAD_PROGRESSION,
       .InHeader = false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const std::string Message = "JPEG error #" + std::to_string(Case.Code);
    if (Case.InHeader) {
      ExpectImageError([&] { JpegFromBytes(Case.File); }, Message);
      continue;
    }
    // Loading must succeed here, since the fault lies in the scan and shows up only when the
    // picture is decoded.
    TJPEGImage Jpeg = JpegFromBytes(Case.File);
    TBitmap Bitmap;
    ExpectImageError([&] { Bitmap.Assign(Jpeg); }, Message);
    ExpectImageError([&] { Bitmap.AssignAs32Bit(Jpeg); }, Message);
    // A failed assignment leaves the bitmap empty, with no partly decoded picture in it.
    EXPECT_EQ(Bitmap.Width(), 0);
  }
}

// libjpeg turns CMYK into no colour space but its own, so such a file is
// refused in both depths of the desktop, with the same error.
TEST(JpegErrors, CmykFilesRaiseLibjpegsConversionErrorReducedOrNot) {
  const auto File = WriteJpeg({.Components = 4}, JpegTestPixel);
  for (const bool Reduce : {false, true}) {
    SCOPED_TRACE(Reduce ? "reduced" : "full colour");
    TJPEGImage Jpeg = JpegFromBytes(File, Reduce);
    // The file loads and its size is known; the refusal comes only with the assignments below.
    EXPECT_EQ(Jpeg.Width(), 16);
    TBitmap Bitmap;
    const std::string Message = "JPEG error #" + std::to_string(JERR_CONVERSION_NOTIMPL);
    ExpectImageError([&] { Bitmap.Assign(Jpeg); }, Message);
    ExpectImageError([&] { Bitmap.AssignAs32Bit(Jpeg); }, Message);
  }
}

TEST(JpegErrors, DataCutShortStillDecode) {
  // libjpeg only warns about a missing end; warnings are ignored.
  auto File = WriteJpeg({32, 32, 3, false, 90}, JpegTestPixel);
  // The part that is kept must still hold the whole header, or loading would raise before any
  // decoding is tried.
  File.resize(File.size() * 2 / 3);
  TJPEGImage Jpeg = JpegFromBytes(File);
  TBitmap Bitmap;
  Bitmap.Assign(Jpeg);
  EXPECT_EQ(Bitmap.Width(), 32);
  EXPECT_EQ(Bitmap.Height(), 32);
  Bitmap.ConvertTo32Bit();
  TBitmap OnePass;
  OnePass.AssignAs32Bit(Jpeg);
  // Both paths must also agree on the part of the picture whose data are missing.
  EXPECT_EQ(PixelsOf(OnePass), PixelsOf(Bitmap));
}

TEST(JpegErrors, AMarkerLibjpegRejectsAfterTheLastRowRaises) {
  // The rows all decode; the error lies in what libjpeg reads after them,
  // up to the end of the image: a second start of image.
  struct TCase {
    const char* Name;
    TJpegParams Params;
  };
  const TCase Cases[] = {
      {.Name = "colour",
       .Params = {.Width = 16, .Height = 16, .Components = 3, .Progressive = false, .Quality = 90}},
      {.Name = "greyscale",
       .Params = {.Width = 24, .Height = 8, .Components = 1, .Progressive = false, .Quality = 90}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    auto File = WriteJpeg(Case.Params, JpegTestPixel);
    ASSERT_EQ(File[File.size() - 1], 0xD9);  // the end of image
    // The new marker goes in front of the two bytes that end the image, so the file closes with FF
    // D8 FF D9. The check above makes sure that those two bytes are where this expects them.
    File.insert(File.end() - 2, {0xFF, 0xD8});
    TJPEGImage Jpeg = JpegFromBytes(File);
    const std::string Message = "JPEG error #" + std::to_string(JERR_SOI_DUPLICATE);
    TBitmap Bitmap;
    ExpectImageError([&] { Bitmap.Assign(Jpeg); }, Message);
    ExpectImageError([&] { Bitmap.AssignAs32Bit(Jpeg); }, Message);
    // Although the rows were decoded, the late error still discards them: the assignment either
    // completes or leaves no picture.
    EXPECT_EQ(Bitmap.Width(), 0);
  }
}

TEST(JpegErrors, AnImageNeverLoadedHasNoSizeAndRaisesOnAssignment) {
  const TJPEGImage Jpeg;
  EXPECT_EQ(Jpeg.Width(), 0);
  EXPECT_EQ(Jpeg.Height(), 0);
  TBitmap Bitmap;
  // An image without data gives the same code as loading an empty file does.
  const std::string Message = "JPEG error #" + std::to_string(JERR_INPUT_EMPTY);
  ExpectImageError([&] { Bitmap.Assign(Jpeg); }, Message);
  ExpectImageError([&] { Bitmap.AssignAs32Bit(Jpeg); }, Message);
}

}  // namespace
