// The loader for a desktop of a given colour depth rather than the one the
// program started on, so that tests can load for either on any desktop. No
// header of the product includes this one.
#pragma once

#include <string>

#include "gfx/gfx_device.h"

// LoadTextureFromFile (texture_file.h) on a desktop of DesktopBitsPerPixel:
// colour JPEGs are reduced to 236 colours for 8 or fewer.
PTextureInfo LoadTextureFromFile(TGfxDevice* Device, const std::string& FileName,
                                 int DesktopBitsPerPixel);
