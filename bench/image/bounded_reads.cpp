/*
 * Measures what loading a bitmap costs when its file is much smaller or much larger than its
 * picture. Each case is built in memory, written to the folder and loaded repeatedly, and its peak
 * memory is printed beside the picture's and the file's sizes. A last part loads a plain palette
 * bitmap through a stream and prints how many system reads that took.
 */
#include "bench/image/bounded_reads.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "bench/image/peak_memory.h"
#include "bench/series.h"
#include "platform/images/bitmap.h"
#include "platform/images/io/read_only_file.h"
#include "tests/support/bmp_samples.h"
#include "tests/support/bmp_writer.h"

namespace {

// PictureBytes is the size at four bytes a pixel, the yardstick for the measured peak.
struct TBoundedCase {
  const char* Name;
  std::vector<std::uint8_t> File;
  double PictureBytes;
};

// Only the headers of a picture 2^28 pixels wide and one high (1 GiB in 32
// bits): 66 bytes with masks, 54 without.
std::vector<std::uint8_t> WideHeadersOnly(int Bpp) {
  TBmpFile File;
  // At four bytes a pixel one row is 2^30 bytes, which still fits a signed 32-bit integer.
  File.Width = 1 << 28;
  File.Height = 1;
  File.BitsPerPixel = static_cast<std::uint16_t>(Bpp);
  File.Compression = Bpp == 32 ? TBmpCompression::BitFields : TBmpCompression::Rgb;
  if (Bpp == 32) File.Masks = {{0xFF0000, 0xFF00, 0xFF}};
  return WriteBmp(File);
}

// A 256 x 256 RLE8 picture followed by 64 MiB of data after its end.
std::vector<std::uint8_t> RleWithLongTail() {
  std::vector<std::uint8_t> Data = EncodeRle(
      false, 256, 256, false, [](int X, int Y) { return static_cast<std::uint32_t>(X / 8 + Y); });
  // Added before the headers are built around the data. A loader that read the whole rest of the
  // file would need at least 64 MiB for a 256 KiB picture.
  Data.resize(Data.size() + (std::size_t{64} << 20), 0x11);
  return IndexedBmp(8, TBmpCompression::Rle8, 256, 256, std::move(Data));
}

std::vector<std::uint8_t> PaletteBmp() {
  return IndexedBmp(8, TBmpCompression::Rgb, 256, 256,
                    EncodeRows(8, 256, 256, false, [](int X, int Y) {
                      // With X and Y both below 256 the result is 0 to 255, and each row holds
                      // every index once.
                      return static_cast<std::uint32_t>(X ^ Y) & 0xFF;
                    }));
}

std::string Written(const std::string& FileName, const std::vector<std::uint8_t>& Bytes) {
  std::ofstream Out(FileName, std::ios::binary);
  Out.write(reinterpret_cast<const char*>(Bytes.data()),
            static_cast<std::streamsize>(Bytes.size()));
  // Also catches a file that did not open, since writing to a failed stream leaves it failed.
  if (!Out) throw std::runtime_error("cannot write " + FileName);
  return FileName;
}

// A store to a volatile must be carried out, so the pixel read in Load cannot be optimised away.
volatile unsigned Sink;

// The bitmap lives and dies inside the measured call, and the conversion is part of it, so the
// peak covers the 32-bit picture too.
void Load(const std::string& FileName) {
  TBitmap Bitmap;
  Bitmap.LoadFromFile(FileName);
  Bitmap.ConvertTo32Bit();
  Sink = *Bitmap.ScanLine(0);
}

}  // namespace

void MeasureBoundedReads(const std::string& Folder, int Runs) {
  const TBoundedCase Cases[] = {
      {.Name = "wide32_masks", .File = WideHeadersOnly(32), .PictureBytes = 1u << 30},
      {.Name = "wide24", .File = WideHeadersOnly(24), .PictureBytes = 1u << 30},
      {.Name = "rle8_long_tail", .File = RleWithLongTail(), .PictureBytes = 256 * 256 * 4},
  };
  for (const TBoundedCase& Case : Cases) {
    const std::string FileName = Written(Folder + "/" + Case.Name + ".bmp", Case.File);
    // Names line up by case: wide24.peak.ours, wide24.picture and wide24.file belong together.
    TSeries Peak{std::string(Case.Name) + ".peak.ours", "bytes", {}};
    for (int Run = 0; Run < Runs; ++Run)
      Peak.Samples.push_back(static_cast<double>(PeakBytesOf([&] { Load(FileName); })));
    PrintSeries(Peak);
    PrintSeries({std::string(Case.Name) + ".picture", "bytes", {Case.PictureBytes}});
    PrintSeries(
        {std::string(Case.Name) + ".file", "bytes", {static_cast<double>(Case.File.size())}});
  }
  const std::vector<std::uint8_t> Palette = PaletteBmp();
  // Opened here rather than by LoadFromFile, so that the file object can be asked for its read
  // count afterwards. Runs plays no part: this load happens once.
  TReadOnlyFile File(Written(Folder + "/palette256.bmp", Palette));
  TBitmap Bitmap;
  Bitmap.LoadFromStream(File);
  PrintSeries({"palette_bmp.reads", "calls", {static_cast<double>(File.SystemReads())}});
  PrintSeries({"palette_bmp.file", "bytes", {static_cast<double>(Palette.size())}});
}
