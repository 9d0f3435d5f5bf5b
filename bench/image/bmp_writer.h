// Windows bitmap files for the benchmark: uncompressed 24 and 8 bits, and
// RLE8.
#pragma once

#include <string>

void WriteBmp24(const std::string& FileName, int Width, int Height);
void WriteBmp8(const std::string& FileName, int Width, int Height);
void WriteRle8(const std::string& FileName, int Width, int Height);
