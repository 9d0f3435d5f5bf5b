/*
 * Each call through the replaced import reaches StrictMultiByteToWideChar, which either refuses
 * the flags itself or forwards the call unchanged through GSystems, the system's function that the
 * constructor fetches from FImport.
 */
#include "tests/platform/text/windows_utf8_rules.h"

namespace {

decltype(&MultiByteToWideChar) GSystems = nullptr;

int WINAPI StrictMultiByteToWideChar(UINT CodePage, DWORD Flags, LPCCH Bytes, int Size, LPWSTR Wide,
                                     int Length) {
  if (CodePage == CP_UTF8 && (Flags & ~static_cast<DWORD>(MB_ERR_INVALID_CHARS)) != 0) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  return GSystems(CodePage, Flags, Bytes, Size, Wide, Length);
}

}  // namespace

TWindowsUtf8Rules::TWindowsUtf8Rules()
    : FImport("kernel32.dll", "MultiByteToWideChar", &StrictMultiByteToWideChar) {
  GSystems = FImport.Original<decltype(StrictMultiByteToWideChar)>();
}
