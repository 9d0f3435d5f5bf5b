// The heap a JPEG decode may take, from what the file declares.
#pragma once

#include <cstddef>
#include <cstdint>

// Beyond the file already held: the 32-bit picture; libjpeg's whole-image
// arrays where the file needs them (coefficients of a multi-scan file, the
// buffered picture of two-pass colour reduction); libjpeg's strips of rows,
// which grow with the width alone; and the fixed slack. Only the slack when
// libjpeg refuses the header or the size check refuses the picture.
std::int64_t JpegDecodeBudget(const std::uint8_t* Data, std::size_t Size, bool ReduceColours);
