// The headers of a Windows bitmap file: file header, core or information
// header, bit-field masks and colour table.
#pragma once

#include <cstdint>

#include "platform/images/bmp/bmp_compression.h"
#include "platform/images/io/byte_source.h"
#include "platform/images/pixel_convert.h"
#include "platform/images/pixel_rows.h"

struct TBmpHeader {
  std::int32_t Width = 0;
  std::int32_t Height = 0;  // rows, always positive
  TRowOrder Order = TRowOrder::BottomUp;
  int BitsPerPixel = 0;
  TBmpCompression Compression = TBmpCompression::Rgb;
  TPalette Palette{};     // used for 1, 4 and 8 bits per pixel
  bool HasMasks = false;  // 16 bits always, 32 bits with BI_BITFIELDS
  TChannelMasks Masks{};
};

// Reads everything before the pixel data and leaves Source at their first
// byte; the file header's pixel offset is not consulted. Raises "Bitmap image
// is not valid" for what is not a bitmap this reader supports and "Stream read
// error" when the data end inside the headers, masks or colour table.
TBmpHeader ReadBmpHeader(TByteSource& Source);
