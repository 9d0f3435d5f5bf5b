// A set of small bitmap files of every kind the reader supports, written to
// disk by the benchmark, and the time to read them all to 32 bits.
#pragma once

#include <string>
#include <vector>

struct TSmallBmp {
  std::string Name;
  std::string FileName;
  bool Rle;  // stb_image does not read run-length compressed files
};

// Sizes 16 x 16 to 256 x 256; 1, 4 and 8 bits with colour tables, RLE4 and
// RLE8, 16 and 32 bits with masks, 24 bits, bottom-up and top-down.
std::vector<TSmallBmp> MakeSmallBmpSet(const std::string& Folder);

// Writes the set into Folder and prints Runs samples of the time to read it
// all (many times over) to 32 bits: "<Prefix>.ours" and "<Prefix>.stb" for
// the files both read, "<Prefix>_rle.ours" for the RLE files. Ours and
// stb_image take turns, so a busy moment falls on both alike.
void TimeSmallBmpSet(const std::string& Folder, const std::string& Prefix, int Runs);
