/*
 * Writes small bitmaps in many formats and times how long two readers take to bring them all to 32
 * bits. MakeSmallBmpSet crosses the table of kinds with the table of sides, building each file in
 * memory from SpriteValue before writing it. TimeSmallBmpSet splits the result by the Rle flag,
 * since stb_image can read only one part, reads everything once untimed and then collects the
 * samples. First bytes are summed in a local Sink that passes through every read and is finally
 * stored in a volatile.
 */
#include "bench/image/small_bmp_set.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "bench/image/stb_load.h"
#include "bench/image/stopwatch.h"
#include "bench/series.h"
#include "platform/images/bitmap.h"
#include "tests/support/bmp_samples.h"
#include "tests/support/bmp_writer.h"

namespace {

// One file format to cover; Name becomes the start of the file name, as in "rle4_16".
struct TKind {
  const char* Name;
  int Bpp;
  TBmpCompression Compression;
  bool TopDown;
};

// A new row adds one file per side. Bpp and Compression must agree, as Rle4 does with 4 bits and
// Rle8 with 8, because SmallBmp picks palette, masks and encoder from them.
constexpr TKind kKinds[] = {
    {.Name = "1bpp", .Bpp = 1, .Compression = TBmpCompression::Rgb, .TopDown = false},
    {.Name = "4bpp", .Bpp = 4, .Compression = TBmpCompression::Rgb, .TopDown = false},
    {.Name = "8bpp", .Bpp = 8, .Compression = TBmpCompression::Rgb, .TopDown = false},
    {.Name = "8bpp_topdown", .Bpp = 8, .Compression = TBmpCompression::Rgb, .TopDown = true},
    {.Name = "rle4", .Bpp = 4, .Compression = TBmpCompression::Rle4, .TopDown = false},
    {.Name = "rle8", .Bpp = 8, .Compression = TBmpCompression::Rle8, .TopDown = false},
    {.Name = "16bpp_masks", .Bpp = 16, .Compression = TBmpCompression::BitFields, .TopDown = false},
    {.Name = "24bpp", .Bpp = 24, .Compression = TBmpCompression::Rgb, .TopDown = false},
    {.Name = "24bpp_topdown", .Bpp = 24, .Compression = TBmpCompression::Rgb, .TopDown = true},
    {.Name = "32bpp_masks", .Bpp = 32, .Compression = TBmpCompression::BitFields, .TopDown = false},
    {.Name = "32bpp_topdown", .Bpp = 32, .Compression = TBmpCompression::Rgb, .TopDown = true},
};

constexpr int kSides[] = {16, 32, 64, 128, 256};

// Blocks of one index or colour with some detail, as small sprites have.
std::uint32_t SpriteValue(const TKind& Kind, int X, int Y) {
  // Blocks are 6 pixels wide and 5 high. Pixel 12, 7 lies in block 2 + 1 * 7 = 9 and has detail 1,
  // as 84 divides by 3; the sum 10 gives index 10 at 4 bits but 0 at 1 bit.
  const auto Block = static_cast<std::uint32_t>(X / 6 + (Y / 5) * 7);
  const auto Detail = static_cast<std::uint32_t>((X * Y) % 3 == 0);
  if (Kind.Bpp <= 8) return (Block + Detail) % (1u << Kind.Bpp);
  return (Block * 0x2F1B37u + Detail * 0x030303u) & (Kind.Bpp == 16 ? 0xFFFFu : 0xFFFFFFu);
}

std::vector<std::uint8_t> SmallBmp(const TKind& Kind, int Side) {
  TBmpFile File;
  File.Width = Side;
  // A negative height marks a top-down file. The encoders take the plain side and the flag
  // instead, and both must tell the same order.
  File.Height = Kind.TopDown ? -Side : Side;
  File.BitsPerPixel = static_cast<std::uint16_t>(Kind.Bpp);
  File.Compression = Kind.Compression;
  // 2, 16 or 256 entries, which covers every index SpriteValue can give at that depth.
  if (Kind.Bpp <= 8) File.Palette = SamplePalette(1 << Kind.Bpp);
  // Five bits of red, six of green and five of blue.
  if (Kind.Bpp == 16) File.Masks = {{0xF800, 0x07E0, 0x001F}};
  if (Kind.Bpp == 32 && Kind.Compression == TBmpCompression::BitFields)
    File.Masks = {{0xFF0000, 0xFF00, 0xFF}};
  const auto Value = [&](int X, int Y) { return SpriteValue(Kind, X, Y); };
  File.Pixels =
      Kind.Compression == TBmpCompression::Rle4 || Kind.Compression == TBmpCompression::Rle8
          ? EncodeRle(Kind.Compression == TBmpCompression::Rle4, Side, Side, Kind.TopDown, Value)
          : EncodeRows(Kind.Bpp, Side, Side, Kind.TopDown, Value);
  return WriteBmp(File);
}

void WriteFile(const std::string& FileName, const std::vector<std::uint8_t>& Bytes) {
  // Binary mode matters on Windows, where text mode would put a carriage return before each byte
  // of value 10.
  std::ofstream Out(FileName, std::ios::binary);
  Out.write(reinterpret_cast<const char*>(Bytes.data()),
            static_cast<std::streamsize>(Bytes.size()));
  if (!Out) throw std::runtime_error("cannot write " + FileName);
}

unsigned OurLoad(const std::string& FileName) {
  TBitmap Bitmap;
  Bitmap.LoadFromFile(FileName);
  Bitmap.ConvertTo32Bit();
  // Row 0 exists because every side in kSides is at least 16.
  return *Bitmap.ScanLine(0);
}

}  // namespace

// 11 kinds by 5 sides make 55 files, 10 of them run-length encoded. The files are written anew on
// each call.
std::vector<TSmallBmp> MakeSmallBmpSet(const std::string& Folder) {
  std::filesystem::create_directories(Folder);
  std::vector<TSmallBmp> Files;
  for (const TKind& Kind : kKinds)
    for (const int Side : kSides) {
      const std::string Name = std::string(Kind.Name) + "_" + std::to_string(Side);
      const std::string FileName = Folder + "/" + Name + ".bmp";
      WriteFile(FileName, SmallBmp(Kind, Side));
      Files.push_back({.Name = Name,
                       .FileName = FileName,
                       .Rle = Kind.Compression == TBmpCompression::Rle4 ||
                              Kind.Compression == TBmpCompression::Rle8});
    }
  return Files;
}

namespace {

enum class TSmallReader : std::uint8_t { Ours, Stb };

// Every file Repeats times over; the first bytes go to Sink so that
// nothing is optimised away.
double ReadSmallBmps(const std::vector<TSmallBmp>& Files, TSmallReader Reader, int Repeats,
                     unsigned& Sink) {
  return MillisecondsOf([&] {
    for (int Repeat = 0; Repeat < Repeats; ++Repeat)
      for (const TSmallBmp& File : Files)
        Sink += Reader == TSmallReader::Ours ? OurLoad(File.FileName) : StbLoad(File.FileName);
  });
}

}  // namespace

void TimeSmallBmpSet(const std::string& Folder, const std::string& Prefix, int Runs) {
  std::vector<TSmallBmp> Shared, Rle;
  // The RLE files go apart so that ours and stb_image are compared on the same 45 files.
  for (TSmallBmp& File : MakeSmallBmpSet(Folder)) (File.Rle ? Rle : Shared).push_back(File);
  // One sample of the shared set is thus 45 * 40 = 1800 loads, opening and reading the file
  // included.
  constexpr int kRepeats = 40;
  unsigned Sink = 0;
  ReadSmallBmps(Shared, TSmallReader::Stb, 1, Sink);  // files into the page cache
  // stb_image would fail on these and StbLoad would throw, so our reader warms them.
  ReadSmallBmps(Rle, TSmallReader::Ours, 1, Sink);
  TSeries Ours{Prefix + ".ours", "ms", {}};
  TSeries Stb{Prefix + ".stb", "ms", {}};
  TSeries OursRle{Prefix + "_rle.ours", "ms", {}};
  for (int Run = 0; Run < Runs; ++Run) {
    Ours.Samples.push_back(ReadSmallBmps(Shared, TSmallReader::Ours, kRepeats, Sink));
    Stb.Samples.push_back(ReadSmallBmps(Shared, TSmallReader::Stb, kRepeats, Sink));
    OursRle.Samples.push_back(ReadSmallBmps(Rle, TSmallReader::Ours, kRepeats, Sink));
  }
  PrintSeries(Ours);
  PrintSeries(Stb);
  PrintSeries(OursRle);
  // Counts the shared files only, not the RLE ones and not the repeats.
  PrintSeries({Prefix + ".files", "files", {static_cast<double>(Shared.size())}});
  // The volatile store makes the sum, and so the loads behind it, a result the compiler must
  // produce.
  volatile unsigned Kept = Sink;
  (void)Kept;
}
