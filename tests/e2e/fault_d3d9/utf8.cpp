/*
 * Converts in two calls: the first measures the UTF-8 length, the second fills a string of that
 * size.
 */
#include "tests/e2e/fault_d3d9/utf8.h"

#include <windows.h>

std::string Utf8(const std::wstring& Text) {
  // WideCharToMultiByte rejects a length of zero.
  if (Text.empty()) return {};
  const int Size = static_cast<int>(Text.size());
  const int Length =
      WideCharToMultiByte(CP_UTF8, 0, Text.data(), Size, nullptr, 0, nullptr, nullptr);
  std::string Out(static_cast<std::size_t>(Length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, Text.data(), Size, Out.data(), Length, nullptr, nullptr);
  return Out;
}
