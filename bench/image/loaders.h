// The loads the image benchmark times: ours, its peers and the copy limit.
// Each returns a byte of the result so that nothing is optimised away.
#pragma once

#include <cstddef>
#include <string>

// Our classes, as the texture loader uses them: a 32-bit picture.
unsigned OurBitmapLoad(const std::string& FileName);
unsigned OurJpegLoad(const std::string& FileName);

// libjpeg-turbo alone on the same file with the settings of our JPEG class:
// accurate integer transform, block smoothing, blue-green-red rows for
// colour, 236 grey levels through the quantizer for greyscale.
// Straight32 asks for the same 32-bit output our class makes, the
// like-for-like limit: colour as blue, green, red, X words from libjpeg,
// greyscale widened through the colour map as each batch of rows arrives.
unsigned BareJpegLoad(const std::string& FileName, bool Straight32 = false);

// The limit: Bytes copied from Source into freshly allocated memory, as
// every load must fill memory it has just allocated.
unsigned CopyIntoNewMemory(const unsigned char* Source, std::size_t Bytes);
// For comparison: the same copy into memory already in use, which shows
// what the first touch of new pages costs on this machine.
unsigned CopyIntoWarmMemory(const unsigned char* Source, unsigned char* Target, std::size_t Bytes);
