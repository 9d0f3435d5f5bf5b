// Row converters into 32-bit pixels: bytes blue, green, red, 0.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

// A colour table of 256 entries 0x00RRGGBB; entries a file does not give are 0.
using TPalette = std::array<std::uint32_t, 256>;

inline void StorePixel(unsigned char* Target, std::uint32_t Pixel) {
  std::memcpy(Target, &Pixel, sizeof Pixel);
}

// Width pixels of 1, 4 or 8 bits, most significant bits first, through Palette.
void ConvertIndexedRow(const unsigned char* Source, int BitsPerPixel, std::int32_t Width,
                       const TPalette& Palette, unsigned char* Target);

// Width pixels of 3 bytes blue, green, red.
void ConvertBgrRow(const unsigned char* Source, std::int32_t Width, unsigned char* Target);

// Conversions of 8-bit indices and of blue-green-red pixels within one row
// whose storage holds Width 32-bit pixels: they run from the right, so no
// pixel is overwritten before it has been read.
void ExpandIndexedRowInPlace(unsigned char* Row, std::int32_t Width, const TPalette& Palette);
void ExpandBgrRowInPlace(unsigned char* Row, std::int32_t Width);

struct TChannelMasks {
  std::uint32_t Red;
  std::uint32_t Green;
  std::uint32_t Blue;
};

// 16- and 32-bit pixels through bit-field masks. A channel's bits are scaled
// to 0..255 with rounding; masks wider than 16 bits keep their top 16 bits.
class TMaskConverter {
 public:
  explicit TMaskConverter(const TChannelMasks& Masks);
  void ConvertRow(const unsigned char* Source, int BitsPerPixel, std::int32_t Width,
                  unsigned char* Target) const;

 private:
  struct TChannel {
    std::uint32_t Mask = 0;
    int Shift = 0;
    std::vector<std::uint8_t> Scale;  // indexed by (pixel & Mask) >> Shift
    explicit TChannel(std::uint32_t ChannelMask);
    std::uint32_t operator()(std::uint32_t Pixel) const { return Scale[(Pixel & Mask) >> Shift]; }
  };
  std::uint32_t Convert(std::uint32_t Pixel) const {
    return FBlue(Pixel) | FGreen(Pixel) << 8 | FRed(Pixel) << 16;
  }
  TChannel FRed, FGreen, FBlue;
};
