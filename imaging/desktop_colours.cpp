#include "imaging/desktop_colours.h"

bool IsFewColourDepth(int BitsPerPixel) { return BitsPerPixel <= 8; }
