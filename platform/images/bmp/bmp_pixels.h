// The pixel data of a Windows bitmap file, read into 32-bit rows.
#pragma once

#include "platform/images/bmp/bmp_header.h"
#include "platform/images/io/byte_source.h"
#include "platform/images/pixel_rows.h"

// Whether the file's own rows are already the 32-bit picture (32 bits, no
// bit-field masks), so they keep their stored row order.
bool KeepsStoredLayout(const TBmpHeader& Header);

// Reads the pixel data that follow the headers into Picture, a 32-bit
// picture of the header's size. Data cut short are taken as far as they go:
// the missing bytes count as zero (palette entry 0 for colour-table pictures).
void ReadBmpPixels(TByteSource& Source, const TBmpHeader& Header, TPixelRows& Picture);
