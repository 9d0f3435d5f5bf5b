// Writes the fuzzers' seed corpora: into DIRECTORY/bmp the bitmap sample
// table of the tests and the hand-written RLE streams, into DIRECTORY/jpeg
// small colour, greyscale and progressive JPEGs.
//   image_fuzz_seeds DIRECTORY
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/bmp_samples.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/jpeg_writer.h"

namespace {

// The stream is a temporary, so the file is flushed and closed before the function returns. Binary
// mode keeps Windows from expanding each 0x0A byte to two.
void WriteSeed(const std::filesystem::path& Dir, const std::string& Name,
               const std::vector<std::uint8_t>& Bytes) {
  std::ofstream(Dir / Name, std::ios::binary)
      .write(reinterpret_cast<const char*>(Bytes.data()),
             static_cast<std::streamsize>(Bytes.size()));
}

std::vector<std::uint8_t> RleSeed(int Bpp, TBmpCompression Compression,
                                  std::vector<std::uint8_t> Data) {
  TBmpFile File;
  File.Width = 5;
  File.Height = 4;
  File.BitsPerPixel = static_cast<std::uint16_t>(Bpp);
  File.Compression = Compression;
  // One colour for each index a pixel can hold: 256 at 8 bits, 16 at 4.
  File.Palette = SamplePalette(1 << Bpp);
  File.Pixels = std::move(Data);
  return WriteBmp(File);
}

}  // namespace

int main(int Argc, char** Argv) {
  if (Argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", Argv[0]);
    return 2;
  }
  const std::filesystem::path Bmp = std::filesystem::path(Argv[1]) / "bmp";
  const std::filesystem::path Jpeg = std::filesystem::path(Argv[1]) / "jpeg";
  // An output stream creates no directories, so both must exist before the first seed; ones
  // already there are kept.
  std::filesystem::create_directories(Bmp);
  std::filesystem::create_directories(Jpeg);
  for (const TBmpSample& Sample : BmpSampleTable())
    WriteSeed(Bmp, Sample.Name + ".bmp", Sample.File);
  // Two pixels, then a delta of (1, 2) to x 3 in row 2, one pixel and an end of line. In row 3,
  // three literal pixels with a pad byte leave x at 3, so the run of five passes the width of 5.
  WriteSeed(Bmp, "rle8_codes.bmp",
            RleSeed(8, TBmpCompression::Rle8,
                    {2, 1, 0, 2, 1, 2, 1, 2, 0, 0, 0, 3, 3, 2, 1, 0, 5, 3, 0, 1}));
  // The run 1, 2, 1 and a delta of (2, 1) reach x 5, just past the last column. After the end of
  // line, five literal pixels take three bytes and a pad byte.
  WriteSeed(Bmp, "rle4_codes.bmp",
            RleSeed(4, TBmpCompression::Rle4,
                    {3, 0x12, 0, 2, 2, 1, 0, 0, 0, 5, 0x12, 0x34, 0x50, 0, 0, 1}));
  // Only 16 x 16 fills its 8 x 8 blocks exactly; the other sizes leave partial blocks at the right
  // and bottom.
  const struct {
    const char* Name;
    TJpegParams Params;
  } Jpegs[] = {
      {.Name = "colour.jpg",
       .Params = {.Width = 21, .Height = 13, .Components = 3, .Progressive = false, .Quality = 90}},
      {.Name = "colour_progressive.jpg",
       .Params = {.Width = 33, .Height = 17, .Components = 3, .Progressive = true, .Quality = 75}},
      {.Name = "greyscale.jpg",
       .Params = {.Width = 19, .Height = 11, .Components = 1, .Progressive = false, .Quality = 90}},
      {.Name = "greyscale_progressive.jpg",
       .Params = {.Width = 16, .Height = 16, .Components = 1, .Progressive = true, .Quality = 60}},
  };
  for (const auto& Seed : Jpegs) WriteSeed(Jpeg, Seed.Name, WriteJpeg(Seed.Params, JpegTestPixel));
  return 0;
}
