// What the test pictures show: smooth colour ramps with fine texture, so that
// JPEG files compress like photographs and RLE rows hold runs of all lengths.
#pragma once

#include <cstdint>

inline std::uint32_t Hash(std::uint32_t X, std::uint32_t Y) {
  std::uint32_t H = X * 0x9E3779B1u ^ Y * 0x85EBCA77u;
  H ^= H >> 15;
  H *= 0x2C1B3C6Du;
  return H ^ (H >> 13);
}

// Blue, green, red of pixel X, Y.
inline void TestColour(std::int32_t X, std::int32_t Y, unsigned char* Bgr) {
  const auto UX = static_cast<std::uint32_t>(X);
  const auto UY = static_cast<std::uint32_t>(Y);
  const std::uint32_t Noise = Hash(UX, UY) & 15u;
  Bgr[0] = static_cast<unsigned char>((UX / 16 + Noise) & 0xFF);
  Bgr[1] = static_cast<unsigned char>((UY / 16 + Noise) & 0xFF);
  Bgr[2] = static_cast<unsigned char>(((UX + UY) / 32 + Noise) & 0xFF);
}

inline unsigned char TestGrey(std::int32_t X, std::int32_t Y) {
  unsigned char Bgr[3];
  TestColour(X, Y, Bgr);
  return static_cast<unsigned char>((Bgr[0] + 2 * Bgr[1] + Bgr[2]) / 4);
}
