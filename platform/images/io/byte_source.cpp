/*
 * Copies from a block of memory, and adds all-or-error reading and skipping for any source.
 */
#include "platform/images/io/byte_source.h"

#include <algorithm>
#include <cstring>

#include "platform/images/image_error.h"

std::size_t TMemorySource::Read(void* Buffer, std::size_t Count) {
  const std::size_t Taken = std::min(Count, FSize - FPosition);
  if (Taken > 0) std::memcpy(Buffer, FData + FPosition, Taken);
  FPosition += Taken;
  return Taken;
}

void ReadExact(TByteSource& Source, void* Buffer, std::size_t Count) {
  if (Source.Read(Buffer, Count) != Count) RaiseImageError(kStreamReadError);
}

void SkipExact(TByteSource& Source, std::uint64_t Count) {
  // Checked before anything is read, so a skip that is too long leaves the position unchanged.
  if (Count > Source.Remaining()) RaiseImageError(kStreamReadError);
  unsigned char Scratch[4096];
  while (Count > 0) {
    // A skip of 5000 bytes reads 4096, then 904.
    const auto Step = static_cast<std::size_t>(std::min<std::uint64_t>(Count, sizeof Scratch));
    ReadExact(Source, Scratch, Step);
    Count -= Step;
  }
}
