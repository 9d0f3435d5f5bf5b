// The bitmap peer: stb_image reading a file to 4 channels (not RLE: stb_image
// refuses it). Gives the first byte so that nothing is optimised away.
#pragma once

#include <string>

unsigned StbLoad(const std::string& FileName);
