// A JPEG file held in memory. Loading keeps the whole file and reads its
// header; the pixels are decoded on request, into a picture of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/images/io/byte_source.h"
#include "platform/images/picture.h"

class TJPEGImage {
 public:
  // Raises "Cannot open file <name>" or "JPEG error #<code>".
  void LoadFromFile(const std::string& FileName);
  void LoadFromStream(TByteSource& Source);

  std::int32_t Width() const { return FWidth; }
  std::int32_t Height() const { return FHeight; }

  // Colour pictures too are reduced to 236 colours: for a desktop of 8 bits
  // per pixel or fewer. Greyscale pictures always are.
  void SetReduceColours(bool Reduce) { FReduceColours = Reduce; }

  // Full size, accurate integer transform, block smoothing, rows bottom-up.
  // Colour comes out as 24-bit blue-green-red rows, greyscale (and reduced
  // colour) as 8-bit rows with a palette from libjpeg's colour quantizer;
  // either with room to be widened to 32 bits in place.
  TPicture Decode() const;
  // The same picture already widened to 32 bits per pixel, in one pass. The
  // fourth byte of a pixel is left as it comes (libjpeg's 255 for colour, 0
  // through the palette): the device makes every texel opaque.
  TPicture DecodeAs32Bit() const;

 private:
  std::unique_ptr<unsigned char[]> FData;
  std::size_t FSize = 0;
  std::int32_t FWidth = 0;
  std::int32_t FHeight = 0;
  bool FReduceColours = false;
};
