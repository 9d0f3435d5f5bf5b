// A JPEG file held in memory. Loading keeps the whole file and reads its
// header; the pixels are decoded when the image is assigned to a bitmap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/images/io/byte_source.h"

class TBitmap;

class TJPEGImage {
 public:
  // Raises "Cannot open file <name>" or "JPEG error #<code>".
  void LoadFromFile(const std::string& FileName);
  void LoadFromStream(TByteSource& Source);

  std::int32_t Width() const { return FWidth; }
  std::int32_t Height() const { return FHeight; }
  int Components() const { return FComponents; }

  // Colour pictures too are reduced to 236 colours: for a desktop of 8 bits
  // per pixel or fewer. Greyscale pictures always are.
  void SetReduceColours(bool Reduce) { FReduceColours = Reduce; }
  bool ReduceColours() const { return FReduceColours; }

  // Full size, accurate integer transform, block smoothing. Colour comes out
  // as 24-bit blue-green-red rows, greyscale (and reduced colour) as 8-bit
  // rows with a palette from libjpeg's colour quantizer.
  void DecodeInto(TBitmap& Bitmap) const;
  // The same picture already converted to 32 bits per pixel, as
  // TBitmap::ConvertTo32Bit would make it, in one pass and one picture.
  void DecodeInto32Bit(TBitmap& Bitmap) const;

 private:
  std::unique_ptr<unsigned char[]> FData;
  std::size_t FSize = 0;
  std::int32_t FWidth = 0;
  std::int32_t FHeight = 0;
  int FComponents = 0;
  bool FReduceColours = false;
};
