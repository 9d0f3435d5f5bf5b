#include "platform/forms/text.h"

#include <windows.h>

std::wstring WideFromUtf8(std::string_view Text) {
  if (Text.empty()) return {};
  const int size = static_cast<int>(Text.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, Text.data(), size, nullptr, 0);
  if (length <= 0) return std::wstring(Text.begin(), Text.end());
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, Text.data(), size, wide.data(), length);
  return wide;
}
