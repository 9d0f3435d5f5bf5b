// Writes Windows bitmap files for tests and fuzzing seeds, field by field,
// so that a test can also write files that are wrong on purpose.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/images/bmp/bmp_compression.h"

enum class TBmpHeaderKind : std::uint8_t { Core, Info, V4, V5 };  // 12, 40, 108, 124 bytes

struct TBmpFile {
  TBmpHeaderKind Header = TBmpHeaderKind::Info;
  std::int32_t Width = 0;
  std::int32_t Height = 0;  // negative: rows stored top-down (not in core headers)
  std::uint16_t Planes = 1;
  std::uint16_t BitsPerPixel = 24;
  TBmpCompression Compression = TBmpCompression::Rgb;  // any value, also one the reader refuses
  std::uint32_t ColoursUsed = 0;                       // written as biClrUsed
  std::vector<std::uint32_t> Palette{};  // 0x00RRGGBB, written in the file's entry size
  // Red, green, blue; after a 40-byte header, inside V4 and V5 headers.
  std::optional<std::array<std::uint32_t, 3>> Masks{};
  std::vector<std::uint8_t> Pixels{};          // the pixel data as stored
  std::optional<std::uint32_t> PixelOffset{};  // the file header's field; default: the real one
};

std::vector<std::uint8_t> WriteBmp(const TBmpFile& File);

// A picture's stored value at column X of row Y counted from the top.
using TPixelValue = std::function<std::uint32_t(int X, int Y)>;

// Uncompressed rows of 1 to 32 bits per pixel, padded to 4 bytes, in the
// stored order.
std::vector<std::uint8_t> EncodeRows(int BitsPerPixel, int Width, int Height, bool TopDown,
                                     const TPixelValue& Value);

// RLE8 or RLE4 data: runs, absolute runs, end of line after each row and
// end of picture at the end.
std::vector<std::uint8_t> EncodeRle(bool Rle4, int Width, int Height, bool TopDown,
                                    const TPixelValue& Index);

// Single pieces of RLE8 or RLE4 data, for streams laid out by hand: a run of
// Count pixels of one byte (in RLE4 its two nibbles alternate), and an
// absolute run of Count (3 to 255) indices, padded to 16 bits.
void PutRleRun(std::vector<std::uint8_t>& Out, int Count, std::uint8_t Value);
void PutRleAbsolute(std::vector<std::uint8_t>& Out, bool Rle4, const std::uint32_t* Indices,
                    int Count);

// A channel value under a bit-field mask scaled to 0..255, rounded.
std::uint32_t ScaleMasked(std::uint32_t Pixel, std::uint32_t Mask);
