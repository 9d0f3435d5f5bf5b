// The compression field of a bitmap's information header. The reader takes
// these four; the field may hold any other value, which it refuses.
#pragma once

#include <cstdint>

enum class TBmpCompression : std::uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };
