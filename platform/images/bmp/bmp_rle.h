// Run-length compressed pixel data (BI_RLE8 and BI_RLE4).
#pragma once

#include "platform/images/bmp/bmp_header.h"
#include "platform/images/io/byte_source.h"
#include "platform/images/pixel_rows.h"

// Decodes the RLE data that follow in Source, up to the end of the picture
// or of the data, into Picture (32 bits, the header's size) through the
// colour table. Pixels the data skip with end-of-line or delta
// codes, or never reach, take palette entry 0; pixels beyond the right edge
// are dropped, and rows beyond the last end the decoding.
void DecodeBmpRle(TByteSource& Source, const TBmpHeader& Header, TPixelRows& Picture);
