/*
 * Builds bitmap files of generated test pixels in memory and writes each out in one go. A writer
 * starts with the headers, adds a palette at 8 bits, appends the rows from the bottom one up, and
 * ends in WriteFile, which fills in the file size. The order matters, because the headers already
 * state where the pixels begin.
 */
#include "bench/image/bmp_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "bench/image/test_pixels.h"

namespace {

using TBytes = std::vector<unsigned char>;

// Low byte first, as the format wants: 0x1234 becomes 34 12. Bits above the sixteenth are dropped.
void Put16(TBytes& Out, std::uint32_t Value) {
  Out.push_back(static_cast<unsigned char>(Value));
  Out.push_back(static_cast<unsigned char>(Value >> 8));
}

void Put32(TBytes& Out, std::uint32_t Value) {
  Put16(Out, Value & 0xFFFF);
  Put16(Out, Value >> 16);
}

// File header and a 40-byte information header, rows bottom-up.
TBytes Headers(int Width, int Height, int Bits, std::uint32_t Compression) {
  const std::uint32_t PaletteBytes = Bits == 8 ? 256 * 4 : 0;
  TBytes Out;
  Out.push_back('B');
  Out.push_back('M');
  Put32(Out, 0);  // file size, patched at the end
  Put32(Out, 0);
  // Offset of the pixels: 54 at 24 bits, 54 + 1024 = 1078 at 8 bits. An 8-bit writer must
  // therefore call PutPalette right after Headers.
  Put32(Out, 14 + 40 + PaletteBytes);
  Put32(Out, 40);
  Put32(Out, static_cast<std::uint32_t>(Width));
  // A positive height means bottom-up rows, which is why the writers count Y down.
  Put32(Out, static_cast<std::uint32_t>(Height));
  Put16(Out, 1);
  Put16(Out, static_cast<std::uint32_t>(Bits));
  Put32(Out, Compression);
  for (int I = 0; I < 5; ++I) Put32(Out, 0);  // image size, resolution, colours
  return Out;
}

// A palette of blue-green-red ramps, so that indices map to distinct colours.
void PutPalette(TBytes& Out) {
  for (std::uint32_t I = 0; I < 256; ++I) {
    Out.push_back(static_cast<unsigned char>(I));
    Out.push_back(static_cast<unsigned char>(255 - I));
    // Wraps past 255: entry 40 gives 280, stored as 24. Blue alone already keeps the entries
    // distinct.
    Out.push_back(static_cast<unsigned char>(I * 7));
    Out.push_back(0);
  }
}

// Diagonal bands of 16-pixel blocks plus a noise of 0 to 7: at (40, 20) the base is 2 + 1, so the
// index lies between 3 and 10.
unsigned char TestIndex(int X, int Y) {
  return static_cast<unsigned char>(
      (X / 16 + Y / 16 + (Hash(static_cast<std::uint32_t>(X), static_cast<std::uint32_t>(Y)) & 7)) &
      0xFF);
}

// Counts from the row's start, since the headers' length need not be a multiple of four. Five
// pixels at 24 bits take 15 bytes and get one zero.
void PadRow(TBytes& Out, std::size_t RowStart) {
  while ((Out.size() - RowStart) % 4 != 0) Out.push_back(0);
}

// Runs of 1 to 64 pixels, every fourth an absolute run of 3 to 18.
void PutRleRow(TBytes& Out, int Width, int Y) {
  for (int X = 0; X < Width;) {
    const std::uint32_t H = Hash(static_cast<std::uint32_t>(X), static_cast<std::uint32_t>(Y));
    if ((H & 3) == 0) {
      const int Count = std::min<int>(3 + static_cast<int>((H >> 2) % 16), Width - X);
      // After a zero byte, counts 0, 1 and 2 are escape codes, so a shorter rest at the right edge
      // is written as an encoded run instead.
      if (Count >= 3) {
        Out.push_back(0);
        Out.push_back(static_cast<unsigned char>(Count));
        for (int I = 0; I < Count; ++I) Out.push_back(TestIndex(X + I, Y));
        // Absolute runs are padded to an even length: five pixels take 2 + 5 + 1 bytes.
        if (Count % 2) Out.push_back(0);
        X += Count;
        continue;
      }
    }
    const int Count = std::min<int>(1 + static_cast<int>((H >> 2) % 64), Width - X);
    Out.push_back(static_cast<unsigned char>(Count));
    // The whole run repeats its first pixel's index, so the picture differs from WriteBmp8's.
    Out.push_back(TestIndex(X, Y));
    X += Count;
  }
  // Zero, zero ends the line.
  Out.push_back(0);
  Out.push_back(0);
}

void WriteFile(const std::string& FileName, TBytes& Bytes) {
  const auto Size = static_cast<std::uint32_t>(Bytes.size());
  for (int I = 0; I < 4; ++I) Bytes[2 + I] = static_cast<unsigned char>(Size >> (8 * I));
  std::FILE* File = std::fopen(FileName.c_str(), "wb");
  if (!File) throw std::runtime_error("cannot write " + FileName);
  const bool Written = std::fwrite(Bytes.data(), 1, Bytes.size(), File) == Bytes.size();
  // fclose comes first so that the file is closed even after a short write; it can also report an
  // error that buffering had held back.
  if (std::fclose(File) != 0 || !Written) throw std::runtime_error("cannot write " + FileName);
}

}  // namespace

void WriteBmp24(const std::string& FileName, int Width, int Height) {
  TBytes Out = Headers(Width, Height, 24, 0);
  for (int Y = Height - 1; Y >= 0; --Y) {
    const std::size_t RowStart = Out.size();
    for (int X = 0; X < Width; ++X) {
      unsigned char Bgr[3];
      TestColour(X, Y, Bgr);
      Out.insert(Out.end(), Bgr, Bgr + 3);
    }
    PadRow(Out, RowStart);
  }
  WriteFile(FileName, Out);
}

void WriteBmp8(const std::string& FileName, int Width, int Height) {
  TBytes Out = Headers(Width, Height, 8, 0);
  PutPalette(Out);
  for (int Y = Height - 1; Y >= 0; --Y) {
    const std::size_t RowStart = Out.size();
    for (int X = 0; X < Width; ++X) Out.push_back(TestIndex(X, Y));
    PadRow(Out, RowStart);
  }
  WriteFile(FileName, Out);
}

void WriteRle8(const std::string& FileName, int Width, int Height) {
  TBytes Out = Headers(Width, Height, 8, 1);
  PutPalette(Out);
  for (int Y = Height - 1; Y >= 0; --Y) PutRleRow(Out, Width, Y);
  // Zero, one ends the bitmap, after the last row's own end mark.
  Out.push_back(0);
  Out.push_back(1);
  WriteFile(FileName, Out);
}
