// While it lives, this executable's import of one function of a DLL is
// another function: a test holds the program to Windows' rules where Wine is
// more lenient. Only the executable's own import table is changed.
#pragma once

#include <windows.h>

class TImportReplacement {
 public:
  template <class F>
  TImportReplacement(const char* Dll, const char* Function, F* Replacement)
      : TImportReplacement(Dll, Function, reinterpret_cast<void*>(Replacement)) {}
  ~TImportReplacement();
  TImportReplacement(const TImportReplacement&) = delete;
  TImportReplacement& operator=(const TImportReplacement&) = delete;

  // Whether the import was found and replaced.
  bool InPlace() const { return FSlot != nullptr; }
  // The function the import named before, of the replacement's type F.
  template <class F>
  F* Original() const {
    return reinterpret_cast<F*>(FOriginal);
  }

 private:
  TImportReplacement(const char* Dll, const char* Function, void* Replacement);

  void** FSlot = nullptr;  // the import address table's entry
  void* FOriginal = nullptr;
};
