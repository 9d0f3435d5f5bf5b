// Wine's MultiByteToWideChar takes flags for UTF-8 that Windows refuses:
// while a TWindowsUtf8Rules lives, this program's calls into kernel32 are
// held to Windows' rule (for CP_UTF8, 0 or MB_ERR_INVALID_CHARS, else
// ERROR_INVALID_FLAGS and nothing converted).
#pragma once

#include <windows.h>

class TWindowsUtf8Rules {
 public:
  TWindowsUtf8Rules();
  ~TWindowsUtf8Rules();
  TWindowsUtf8Rules(const TWindowsUtf8Rules&) = delete;
  TWindowsUtf8Rules& operator=(const TWindowsUtf8Rules&) = delete;

  // Whether the executable's import of MultiByteToWideChar was found and replaced.
  bool InPlace() const { return FSlot != nullptr; }

 private:
  void** FSlot = nullptr;  // the import address table's entry
  void* FSystems = nullptr;
};
