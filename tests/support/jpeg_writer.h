// Writes small JPEG files with libjpeg's compressor, for tests and seeds.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct TJpegParams {
  int Width = 16;
  int Height = 16;
  int Components = 3;  // 3: RGB input, 1: greyscale, 4: CMYK
  bool Progressive = false;
  int Quality = 90;
  bool SubsampleChroma = true;  // colour: chroma at half width and height (4:2:0), else 4:4:4
};

// Pixel(X, Y) gives 0x00RRGGBB; greyscale takes the low byte.
std::vector<std::uint8_t> WriteJpeg(const TJpegParams& Params,
                                    const std::function<std::uint32_t(int X, int Y)>& Pixel);

// A smooth test picture with some edges, so every block has detail.
std::uint32_t JpegTestPixel(int X, int Y);
