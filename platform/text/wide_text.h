// The program's UTF-8 strings as Win32's UTF-16.
#pragma once

#include <string>
#include <string_view>

struct TWideText {
  std::wstring Text;
  // False when some bytes were not UTF-8 and stand as U+FFFD in Text: fine
  // to show, but such a text no longer names what the bytes named.
  bool Exact = true;
};

TWideText WideFromUtf8(std::string_view Utf8);
