// Wine's MultiByteToWideChar takes flags for UTF-8 that Windows refuses:
// while a TWindowsUtf8Rules lives, this program's calls into kernel32 are
// held to Windows' rule (for CP_UTF8, 0 or MB_ERR_INVALID_CHARS, else
// ERROR_INVALID_FLAGS and nothing converted).
#pragma once

#include "tests/support/import_replacement.h"

class TWindowsUtf8Rules {
 public:
  TWindowsUtf8Rules();

  // Whether the executable's import of MultiByteToWideChar was replaced.
  bool InPlace() const { return FImport.InPlace(); }

 private:
  TImportReplacement FImport;
};
