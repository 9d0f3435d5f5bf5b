/*
 * Calls MultiByteToWideChar twice, first to measure the UTF-16 text and then to fill a string of
 * that length.
 */
#include "platform/forms/text.h"

#include <windows.h>

std::wstring WideFromUtf8(std::string_view Text) {
  // MultiByteToWideChar refuses a length of 0, so empty text returns early.
  if (Text.empty()) return {};
  const int Size = static_cast<int>(Text.size());
  const int Length = MultiByteToWideChar(CP_UTF8, 0, Text.data(), Size, nullptr, 0);
  if (Length <= 0) return std::wstring(Text.begin(), Text.end());
  std::wstring Wide(static_cast<size_t>(Length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, Text.data(), Size, Wide.data(), Length);
  return Wide;
}
