/*
 * Allocates image buffers without clearing them and turns the allocator's failure into the image
 * classes' own exception.
 */
#include "platform/images/image_bytes.h"

#include <new>

#include "platform/images/image_error.h"

std::unique_ptr<unsigned char[]> AllocateImageBytes(std::size_t Count) {
  try {
    return std::make_unique_for_overwrite<unsigned char[]>(Count);
  } catch (const std::bad_alloc&) {
    RaiseImageError(kImageOutOfMemory);
  }
}
