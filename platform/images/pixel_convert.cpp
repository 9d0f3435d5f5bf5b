#include "platform/images/pixel_convert.h"

#include <bit>

void ConvertIndexedRow(const unsigned char* Source, int BitsPerPixel, std::int32_t Width,
                       const TPalette& Palette, unsigned char* Target) {
  if (BitsPerPixel == 8) {
    for (std::int32_t X = 0; X < Width; ++X) StorePixel(Target + 4 * X, Palette[Source[X]]);
    return;
  }
  const int PerByte = 8 / BitsPerPixel;
  const unsigned Mask = (1u << BitsPerPixel) - 1;
  for (std::int32_t X = 0; X < Width; ++X) {
    const int Shift = 8 - BitsPerPixel * (X % PerByte + 1);
    StorePixel(Target + 4 * X, Palette[(Source[X / PerByte] >> Shift) & Mask]);
  }
}

void ConvertBgrRow(const unsigned char* Source, std::int32_t Width, unsigned char* Target) {
  // Four bytes at a time while a fourth source byte exists; the last pixel
  // by bytes, since its fourth byte may lie past the row.
  std::int32_t X = 0;
  for (; X + 1 < Width; ++X) {
    std::uint32_t Pixel;
    std::memcpy(&Pixel, Source + 3 * X, sizeof Pixel);
    StorePixel(Target + 4 * X, Pixel & 0xFFFFFF);
  }
  for (; X < Width; ++X) {
    Target[4 * X] = Source[3 * X];
    Target[4 * X + 1] = Source[3 * X + 1];
    Target[4 * X + 2] = Source[3 * X + 2];
    Target[4 * X + 3] = 0;
  }
}

void ExpandIndexedRowInPlace(unsigned char* Row, std::int32_t Width, const TPalette& Palette) {
  for (std::int32_t X = Width - 1; X >= 0; --X) StorePixel(Row + 4 * X, Palette[Row[X]]);
}

void ExpandBgrRowInPlace(unsigned char* Row, std::int32_t Width) {
  if (Width <= 0) return;
  // The last pixel by bytes: its fourth source byte lies past the picture.
  const std::int32_t Last = Width - 1;
  const unsigned char Blue = Row[3 * Last], Green = Row[3 * Last + 1], Red = Row[3 * Last + 2];
  StorePixel(Row + 4 * Last,
             std::uint32_t{Blue} | std::uint32_t{Green} << 8 | std::uint32_t{Red} << 16);
  // Pixel X's four bytes from 3 X are still unwritten: writes so far began at 4 (X + 1).
  for (std::int32_t X = Last - 1; X >= 0; --X) {
    std::uint32_t Pixel;
    std::memcpy(&Pixel, Row + 3 * X, sizeof Pixel);
    StorePixel(Row + 4 * X, Pixel & 0xFFFFFF);
  }
}

TMaskConverter::TChannel::TChannel(std::uint32_t ChannelMask) : Mask(ChannelMask) {
  if (Mask == 0) {
    Scale.assign(1, 0);
    return;
  }
  Shift = std::countr_zero(Mask);
  std::uint32_t Max = Mask >> Shift;
  if (Max > 0xFFFF) {
    const int Extra = std::bit_width(Max) - 16;
    Shift += Extra;
    Max >>= Extra;
  }
  // (Pixel & Mask) >> Shift never exceeds Max, so the table covers it.
  Scale.resize(std::size_t{Max} + 1);
  for (std::uint32_t Value = 0; Value <= Max; ++Value)
    Scale[Value] = static_cast<std::uint8_t>((std::uint64_t{Value} * 255 + Max / 2) / Max);
}

TMaskConverter::TMaskConverter(const TChannelMasks& Masks)
    : FRed(Masks.Red), FGreen(Masks.Green), FBlue(Masks.Blue) {}

void TMaskConverter::ConvertRow(const unsigned char* Source, int BitsPerPixel, std::int32_t Width,
                                unsigned char* Target) const {
  for (std::int32_t X = 0; X < Width; ++X) {
    std::uint32_t Pixel;
    if (BitsPerPixel == 16) {
      Pixel = std::uint32_t{Source[2 * X]} | std::uint32_t{Source[2 * X + 1]} << 8;
    } else {
      std::memcpy(&Pixel, Source + 4 * X, sizeof Pixel);
    }
    StorePixel(Target + 4 * X, Convert(Pixel));
  }
}
