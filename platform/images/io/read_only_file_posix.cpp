/*
 * Implements file access with POSIX calls: Open yields a descriptor and a size, ReadUnbuffered
 * fills requests from that descriptor, and the destructor closes it.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/images/image_error.h"
#include "platform/images/io/read_only_file.h"

// POSIX has no share modes; the native build serves fuzzing and benchmarks.

bool FileExists(const std::string& FileName) {
  struct stat Status;
  return stat(FileName.c_str(), &Status) == 0 && !S_ISDIR(Status.st_mode);
}

TReadOnlyFile::TOpened TReadOnlyFile::Open(const std::string& FileName) {
  const int File = open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (File < 0) RaiseCannotOpenFile(FileName);
  struct stat Status;
  // Opening a directory with O_RDONLY can succeed, so directories are ruled out here.
  if (fstat(File, &Status) != 0 || S_ISDIR(Status.st_mode)) {
    close(File);
    RaiseCannotOpenFile(FileName);
  }
  return {.Handle = File, .Size = static_cast<std::uint64_t>(Status.st_size)};
}

TReadOnlyFile::~TReadOnlyFile() { close(static_cast<int>(FHandle)); }

std::size_t TReadOnlyFile::ReadUnbuffered(void* Buffer, std::size_t Count) {
  auto* Target = static_cast<unsigned char*>(Buffer);
  std::size_t Done = 0;
  // read may return fewer bytes than asked before the end, while TBufferedSource takes a short
  // count as the end.
  while (Done < Count) {
    ++FSystemReads;
    const ssize_t Got = read(static_cast<int>(FHandle), Target + Done,
                             std::min<std::size_t>(Count - Done, 1u << 30));
    // A signal interrupted the call before any data came, so it is tried again.
    if (Got < 0 && errno == EINTR) continue;
    if (Got <= 0) break;
    Done += static_cast<std::size_t>(Got);
  }
  return Done;
}
