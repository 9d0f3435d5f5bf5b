/*
 * Builds the large benchmark pictures from formulas and stores them as bitmap and JPEG files.
 * MakeTestImages hands each file name with a generator to Made, which runs the generator only when
 * no such file exists. The generators feed per-pixel functions to the shared encoders, except for
 * RLE, whose runs are laid out here by PutRleRow. Pixels depend only on their position, so every
 * run gives the same pictures.
 */
#include "bench/image/test_images.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

#include "bench/image/test_pixels.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/file_bytes.h"
#include "tests/support/jpeg_writer.h"

namespace {

using TBytes = std::vector<std::uint8_t>;

// 0x00RRGGBB of pixel X, Y.
std::uint32_t ColourValue(int X, int Y) {
  unsigned char Bgr[3];
  TestColour(X, Y, Bgr);
  return std::uint32_t{Bgr[2]} << 16 | std::uint32_t{Bgr[1]} << 8 | Bgr[0];
}

std::uint32_t GreyValue(int X, int Y) { return TestGrey(X, Y); }

std::uint32_t TestIndex(int X, int Y) {
  // Slow diagonal steps plus noise of 0 to 7: pixel 40, 100 has 2 + 6 = 8 and so an index from 8
  // to 15. The mask wraps large sums back into the palette.
  return (X / 16 + Y / 16 +
          (Hash(static_cast<std::uint32_t>(X), static_cast<std::uint32_t>(Y)) & 7)) &
         0xFF;
}

// Blue-green-red ramps, so that indices map to distinct colours.
std::vector<std::uint32_t> RampPalette() {
  std::vector<std::uint32_t> Palette;
  for (std::uint32_t I = 0; I < 256; ++I)
    Palette.push_back((I * 7 & 0xFF) << 16 | (255 - I) << 8 | I);
  return Palette;
}

// Runs of 1 to 64 pixels, every fourth an absolute run of 3 to 18.
void PutRleRow(TBytes& Out, int Width, int Y) {
  for (int X = 0; X < Width;) {
    const std::uint32_t H = Hash(static_cast<std::uint32_t>(X), static_cast<std::uint32_t>(Y));
    if ((H & 3) == 0) {
      const int Count = std::min<int>(3 + static_cast<int>((H >> 2) % 16), Width - X);
      // In RLE data the counts 0, 1 and 2 after a zero byte mean end of line, end of picture and a
      // move, so an absolute run needs at least 3 pixels. With 2 pixels left in the row, the code
      // falls through to a plain run.
      if (Count >= 3) {
        std::vector<std::uint32_t> Indices;
        for (int I = 0; I < Count; ++I) Indices.push_back(TestIndex(X + I, Y));
        PutRleAbsolute(Out, false, Indices.data(), Count);
        X += Count;
        continue;
      }
    }
    const int Count = std::min<int>(1 + static_cast<int>((H >> 2) % 64), Width - X);
    // The whole run repeats the index of its first pixel, so this picture is not pixel for pixel
    // that of Bmp8. Count is at least 1, so the loop ends.
    PutRleRun(Out, Count, static_cast<std::uint8_t>(TestIndex(X, Y)));
    X += Count;
  }
  Out.insert(Out.end(), {0, 0});  // end of line
}

// Uncompressed rows, bottom-up as most files store them.
TBytes Bmp24(int Side) {
  return WriteBmp({.Width = Side,
                   .Height = Side,
                   .BitsPerPixel = 24,
                   .Pixels = EncodeRows(24, Side, Side, false, ColourValue)});
}

TBytes Bmp8(int Side) {
  return WriteBmp({.Width = Side,
                   .Height = Side,
                   .BitsPerPixel = 8,
                   .Palette = RampPalette(),
                   .Pixels = EncodeRows(8, Side, Side, false, TestIndex)});
}

TBytes Rle8(int Side) {
  TBytes Pixels;
  // RLE rows are stored from the bottom up, so the last row is written first.
  for (int Y = Side - 1; Y >= 0; --Y) PutRleRow(Pixels, Side, Y);
  Pixels.insert(Pixels.end(), {0, 1});  // end of picture
  return WriteBmp({.Width = Side,
                   .Height = Side,
                   .BitsPerPixel = 8,
                   .Compression = TBmpCompression::Rle8,
                   .Palette = RampPalette(),
                   .Pixels = std::move(Pixels)});
}

TBytes Jpeg(int Side, bool Colour) {
  return WriteJpeg({.Width = Side, .Height = Side, .Components = Colour ? 3 : 1, .Quality = 90},
                   Colour ? ColourValue : GreyValue);
}

bool Exists(const std::string& FileName) {
  struct stat Status;
  return stat(FileName.c_str(), &Status) == 0;
}

// The generators are deterministic, so files from an earlier run are kept;
// a file appears under its name only once it is complete.
template <typename TMake>
std::string Made(const std::string& FileName, TMake&& Make) {
  // Only the name is checked, not the content: after a change to a generator or to kTestImageSide,
  // the old files must be deleted or they will be measured again.
  if (Exists(FileName)) return FileName;
  const std::string Part = FileName + ".part";
  WriteFileBytes(Part, Make());
  // Both names are in the same folder, so the rename moves no data.
  if (std::rename(Part.c_str(), FileName.c_str()) != 0)
    throw std::runtime_error("cannot rename " + Part);
  return FileName;
}

}  // namespace

TTestImages MakeTestImages(const std::string& Folder) {
  std::filesystem::create_directories(Folder);
  const int Side = kTestImageSide;
  TTestImages Images;
  // Each generator holds its whole file in memory, about 50 MB for this one at 4096 * 4096 * 3
  // bytes.
  Images.Bmp24 = Made(Folder + "/colour24.bmp", [&] { return Bmp24(Side); });
  Images.Bmp8 = Made(Folder + "/indexed8.bmp", [&] { return Bmp8(Side); });
  Images.Rle8 = Made(Folder + "/rle8.bmp", [&] { return Rle8(Side); });
  Images.JpegColour = Made(Folder + "/colour.jpg", [&] { return Jpeg(Side, true); });
  Images.JpegGrey = Made(Folder + "/grey.jpg", [&] { return Jpeg(Side, false); });
  return Images;
}
