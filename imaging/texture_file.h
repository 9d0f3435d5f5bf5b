// The image-file loader: a BMP or JPEG file into a new texture of a device.
#pragma once

#include <string>

#include "gfx/gfx_device.h"

// Reads FileName (a Windows bitmap file, or a JPEG file when its lower-cased
// extension is exactly ".jpg") and hands it to Device as a new texture.
// Returns null when the file does not exist (a directory does not count) or
// the device refuses the texture. Errors of the image classes (TImageError)
// pass to the caller; nothing made here outlives them.
PTextureInfo LoadTextureFromFile(TGfxDevice* Device, const std::string& FileName);
