// Files opened for reading only: other readers are allowed, writers are shut
// out while the file is open (a share mode on Windows). Reads are buffered
// (TBufferedSource). The platform parts live in read_only_file_win32.cpp and
// read_only_file_posix.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "platform/images/io/buffered_source.h"

// True for an existing file; false for a directory or a missing path.
bool FileExists(const std::string& FileName);

class TReadOnlyFile : public TBufferedSource {
 public:
  // Raises "Cannot open file <FileName>" when the file cannot be opened.
  explicit TReadOnlyFile(const std::string& FileName);
  ~TReadOnlyFile() override;
  TReadOnlyFile(const TReadOnlyFile&) = delete;
  TReadOnlyFile& operator=(const TReadOnlyFile&) = delete;

  // Read calls made to the system so far, for tests and benchmarks.
  std::uint64_t SystemReads() const { return FSystemReads; }

 protected:
  std::size_t ReadUnbuffered(void* Buffer, std::size_t Count) override;

 private:
  struct TOpened {
    std::intptr_t Handle;  // HANDLE on Windows, descriptor elsewhere
    std::uint64_t Size;
  };
  explicit TReadOnlyFile(const TOpened& File);
  static TOpened Open(const std::string& FileName);

  std::intptr_t FHandle;
  std::uint64_t FSystemReads = 0;
};
