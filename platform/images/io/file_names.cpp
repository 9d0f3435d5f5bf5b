/*
 * Finds a path's extension and lower-cases text without consulting the locale.
 */
#include "platform/images/io/file_names.h"

std::string ExtractFileExt(const std::string& FileName) {
  // For "a.b\c" the last match is the backslash, so the result is empty.
  const auto Dot = FileName.find_last_of(".\\:");
  if (Dot == std::string::npos || FileName[Dot] != '.') return {};
  return FileName.substr(Dot);
}

std::string LowerCaseAscii(std::string Text) {
  for (char& C : Text) {
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
  }
  return Text;
}
