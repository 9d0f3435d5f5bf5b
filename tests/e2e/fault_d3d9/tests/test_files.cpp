/*
 * Gives a test a temporary file to read back, and can point the process's Win32 standard error
 * handle at one. TCapturedStderr keeps its writer open for its whole life, while Text opens the
 * same file anew on each call, so output can be read during the capture.
 */
#include "tests/e2e/fault_d3d9/tests/test_files.h"

#include <gtest/gtest.h>

namespace {

// Reader and writer are open together, and each must share the access the other holds, or the
// later open fails.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

TTempFile::TTempFile() {
  wchar_t Folder[MAX_PATH] = {}, Path[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, Folder);
  // With 0 as the unique number, GetTempFileNameW also creates the file, which the later
  // OPEN_EXISTING calls depend on.
  if (!GetTempFileNameW(Folder, L"flt", 0, Path)) ADD_FAILURE() << "no temporary file";
  FPath = Path;
}

TTempFile::~TTempFile() { DeleteFileW(FPath.c_str()); }

std::string TTempFile::Text() const {
  const HANDLE File = CreateFileW(FPath.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (File == INVALID_HANDLE_VALUE) return {};
  std::string Text;
  char Buffer[4096];
  DWORD Read = 0;
  while (ReadFile(File, Buffer, sizeof Buffer, &Read, nullptr) && Read > 0)
    Text.append(Buffer, Read);
  CloseHandle(File);
  return Text;
}

std::vector<std::string> TTempFile::Lines() const {
  std::vector<std::string> Lines;
  const std::string All = Text();
  std::size_t Start = 0;
  for (std::size_t End; (End = All.find('\n', Start)) != std::string::npos; Start = End + 1)
    Lines.push_back(All.substr(Start, End - Start));
  // An unterminated last line is marked: "a\nb" gives "a" and "b (no line end)", while "a\n" gives
  // just "a".
  if (Start < All.size()) Lines.push_back(All.substr(Start) + " (no line end)");
  return Lines;
}

TCapturedStderr::TCapturedStderr() : FPrevious(GetStdHandle(STD_ERROR_HANDLE)) {
  FWriter = CreateFileW(FFile.Path().c_str(), FILE_APPEND_DATA, kShareAll, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
  if (FWriter == INVALID_HANDLE_VALUE) ADD_FAILURE() << "cannot write the stderr file";
  else SetStdHandle(STD_ERROR_HANDLE, FWriter);
}

TCapturedStderr::~TCapturedStderr() {
  // Restored before the close, so the process is not left with a closed handle; FFile deletes the
  // file afterwards, as members are destroyed after this body.
  SetStdHandle(STD_ERROR_HANDLE, FPrevious);
  if (FWriter != INVALID_HANDLE_VALUE) CloseHandle(FWriter);
}
