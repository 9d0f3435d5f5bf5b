#include "platform/text/wide_text.h"

#include <windows.h>

#include <utility>

namespace {

// Empty when the flags refuse the text.
std::wstring Converted(std::string_view Utf8, DWORD Flags) {
  const int Size = static_cast<int>(Utf8.size());
  const int Length = MultiByteToWideChar(CP_UTF8, Flags, Utf8.data(), Size, nullptr, 0);
  if (Length <= 0) return {};
  std::wstring Wide(static_cast<std::size_t>(Length), L'\0');
  MultiByteToWideChar(CP_UTF8, Flags, Utf8.data(), Size, Wide.data(), Length);
  return Wide;
}

}  // namespace

TWideText WideFromUtf8(std::string_view Utf8) {
  if (Utf8.empty()) return {};
  // Win32 counts the bytes in an int.
  if (!std::in_range<int>(Utf8.size())) return {.Text = {}, .Exact = false};
  // Strict first; only a text it refuses is converted again, with U+FFFD.
  std::wstring Strict = Converted(Utf8, MB_ERR_INVALID_CHARS);
  if (!Strict.empty()) return {.Text = std::move(Strict), .Exact = true};
  return {.Text = Converted(Utf8, 0), .Exact = false};
}
