/*
 * Implements file access with Win32 calls on wide names converted from UTF-8. Open yields a handle
 * and a size, ReadUnbuffered fills requests from that handle, and the destructor closes it.
 */
#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/images/image_error.h"
#include "platform/images/io/read_only_file.h"
#include "platform/text/wide_text.h"

namespace {

// File names are UTF-8. One with other bytes names no file: its U+FFFD could
// name another one.
std::wstring WideFileName(const std::string& FileName) {
  TWideText Wide = WideFromUtf8(FileName);
  // An empty result stands for no file, and both callers test for it before calling Windows.
  return Wide.Exact ? std::move(Wide.Text) : std::wstring();
}

HANDLE AsHandle(std::intptr_t Handle) { return reinterpret_cast<HANDLE>(Handle); }

}  // namespace

bool FileExists(const std::string& FileName) {
  const std::wstring Wide = WideFileName(FileName);
  if (Wide.empty()) return false;
  const DWORD Attributes = GetFileAttributesW(Wide.c_str());
  return Attributes != INVALID_FILE_ATTRIBUTES && !(Attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TReadOnlyFile::TOpened TReadOnlyFile::Open(const std::string& FileName) {
  const std::wstring Wide = WideFileName(FileName);
  // With FILE_SHARE_READ alone, the open also fails if another handle already has write access.
  HANDLE File = Wide.empty() ? INVALID_HANDLE_VALUE
                             : CreateFileW(Wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                           OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (File == INVALID_HANDLE_VALUE) RaiseCannotOpenFile(FileName);
  LARGE_INTEGER Size;
  if (!GetFileSizeEx(File, &Size) || Size.QuadPart < 0) {
    // No TReadOnlyFile exists yet to close the handle, so it is closed before the exception
    // leaves.
    CloseHandle(File);
    RaiseCannotOpenFile(FileName);
  }
  return {.Handle = reinterpret_cast<std::intptr_t>(File),
          .Size = static_cast<std::uint64_t>(Size.QuadPart)};
}

TReadOnlyFile::~TReadOnlyFile() { CloseHandle(AsHandle(FHandle)); }

std::size_t TReadOnlyFile::ReadUnbuffered(void* Buffer, std::size_t Count) {
  auto* Target = static_cast<unsigned char*>(Buffer);
  std::size_t Done = 0;
  while (Done < Count) {
    // ReadFile takes a 32-bit count, so a 5 GiB request goes out in steps of at most 1 GiB.
    const DWORD Step = static_cast<DWORD>(std::min<std::size_t>(Count - Done, 1u << 30));
    DWORD Got = 0;
    ++FSystemReads;
    if (!ReadFile(AsHandle(FHandle), Target + Done, Step, &Got, nullptr) || Got == 0) break;
    Done += Got;
  }
  return Done;
}
