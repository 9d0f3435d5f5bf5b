// Small bitmap files over every depth, header kind, compression and row
// order the reader supports, each with the 32-bit picture it stands for;
// and palette bitmaps around given pixel data. Shared by the tests, the
// benchmarks and the fuzzer's seeds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/bmp_writer.h"

struct TBmpSample {
  std::string Name;
  int BitsPerPixel;
  TBmpHeaderKind Header;
  TBmpCompression Compression;
  bool TopDown;
  int Width;
  int Height;
  std::vector<std::uint8_t> File;
  std::vector<std::uint32_t> Expected;  // 0x00RRGGBB, top row first
};

std::vector<TBmpSample> BmpSampleTable();

// A colour table of Count distinct colours.
std::vector<std::uint32_t> SamplePalette(int Count);

// A bitmap of 1, 4 or 8 bits per pixel with the 2^Bpp colours of
// SamplePalette; Pixels are its data as stored: rows, or RLE data.
std::vector<std::uint8_t> IndexedBmp(int Bpp, TBmpCompression Compression, int Width, int Height,
                                     std::vector<std::uint8_t> Pixels);
