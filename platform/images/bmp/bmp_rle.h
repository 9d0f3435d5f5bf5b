// Run-length compressed pixel data (BI_RLE8 and BI_RLE4).
#pragma once

#include <cstddef>

#include "platform/images/bmp/bmp_header.h"
#include "platform/images/pixel_rows.h"

// Decodes Size bytes of RLE data into Picture (32 bits, the header's size)
// through the colour table. Pixels the data skip with end-of-line or delta
// codes, or never reach, take palette entry 0; pixels beyond the right edge
// are dropped, and rows beyond the last end the decoding.
void DecodeBmpRle(const unsigned char* Data, std::size_t Size, const TBmpHeader& Header,
                  TPixelRows& Picture);
