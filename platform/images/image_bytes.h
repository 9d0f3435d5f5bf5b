// Memory for image data of every kind: pictures, whole files, read buffers.
#pragma once

#include <cstddef>
#include <memory>

// Uninitialised bytes for image data; raises "Not enough memory for the
// image" when they cannot be had.
std::unique_ptr<unsigned char[]> AllocateImageBytes(std::size_t Count);
