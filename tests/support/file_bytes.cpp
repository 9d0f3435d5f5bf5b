/*
 * Writes a byte vector to disk through C stdio.
 */
#include "tests/support/file_bytes.h"

#include <cstdio>
#include <stdexcept>

void WriteFileBytes(const std::string& FileName, const std::vector<std::uint8_t>& Bytes) {
  std::FILE* File = std::fopen(FileName.c_str(), "wb");
  if (!File) throw std::runtime_error("cannot write " + FileName);
  const bool Written = std::fwrite(Bytes.data(), 1, Bytes.size(), File) == Bytes.size();
  // Closing comes first, so a short write still releases the handle; buffered bytes may fail only
  // here.
  if (std::fclose(File) != 0 || !Written) throw std::runtime_error("cannot write " + FileName);
}
