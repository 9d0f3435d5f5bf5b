// Files opened for reading only: other readers are allowed, writers are shut
// out while the file is open (a share mode on Windows). The platform parts
// live in read_only_file_win32.cpp and read_only_file_posix.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "platform/images/io/byte_source.h"

// True for an existing file; false for a directory or a missing path.
bool FileExists(const std::string& FileName);

class TReadOnlyFile : public TByteSource {
 public:
  // Raises "Cannot open file <FileName>" when the file cannot be opened.
  explicit TReadOnlyFile(const std::string& FileName);
  ~TReadOnlyFile() override;
  TReadOnlyFile(const TReadOnlyFile&) = delete;
  TReadOnlyFile& operator=(const TReadOnlyFile&) = delete;

  std::uint64_t Remaining() const override { return FRemaining; }
  std::size_t Read(void* Buffer, std::size_t Count) override;

 private:
  std::intptr_t FHandle;     // HANDLE on Windows, descriptor elsewhere
  std::uint64_t FRemaining;  // size at opening minus what was read
};
