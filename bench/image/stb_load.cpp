/*
 * Decodes one file with stb_image, throwing its failure reason if that fails.
 */
#include "bench/image/stb_load.h"

#include <stdexcept>

#include <stb/stb_image.h>

unsigned StbLoad(const std::string& FileName) {
  int Width = 0, Height = 0, Channels = 0;
  // The 4 forces four channels; Channels still receives the file's own count.
  unsigned char* Pixels = stbi_load(FileName.c_str(), &Width, &Height, &Channels, 4);
  if (!Pixels) throw std::runtime_error("stb_image: " + std::string(stbi_failure_reason()));
  const unsigned First = Pixels[0];
  stbi_image_free(Pixels);
  return First;
}
