// The large pictures the image benchmark reads, written into a folder.
#pragma once

#include <cstdint>
#include <string>

struct TTestImages {
  std::string Bmp24;       // 4096 x 4096, 24 bits
  std::string Bmp8;        // 4096 x 4096, 8 bits with a palette
  std::string Rle8;        // 4096 x 4096, 8 bits run-length encoded
  std::string JpegColour;  // 4096 x 4096, three components
  std::string JpegGrey;    // 4096 x 4096, one component
};

inline constexpr std::int32_t kTestImageSide = 4096;

// Writes the files unless they are there already, and names them.
TTestImages MakeTestImages(const std::string& Folder);
