// Files a case reads back: a temporary file (the call log), and the
// process's standard error caught in one.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

// A new empty file in the temporary folder, deleted with the object.
class TTempFile {
 public:
  TTempFile();
  ~TTempFile();
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;

  const std::wstring& Path() const { return FPath; }
  std::string Text() const;
  std::vector<std::string> Lines() const;

 private:
  std::wstring FPath;
};

// The standard error handle points at a temporary file while the object lives.
class TCapturedStderr {
 public:
  TCapturedStderr();
  ~TCapturedStderr();
  TCapturedStderr(const TCapturedStderr&) = delete;
  TCapturedStderr& operator=(const TCapturedStderr&) = delete;

  std::string Text() const { return FFile.Text(); }

 private:
  TTempFile FFile;
  HANDLE FWriter = INVALID_HANDLE_VALUE;
  HANDLE FPrevious = nullptr;
};
