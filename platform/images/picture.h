// A decoded picture as a reader hands it over: its rows and, for a palette
// picture, the palette its indices refer to.
#pragma once

#include "platform/images/pixel_convert.h"
#include "platform/images/pixel_rows.h"

struct TPicture {
  TPixelRows Rows;
  TPalette Palette{};  // all 0 unless the rows hold palette indices
};
