// JPEG files for the benchmark, written with libjpeg's compressor.
#pragma once

#include <string>

void WriteJpeg(const std::string& FileName, int Width, int Height, bool Colour);
