// Path text helpers used to pick an image reader.
#pragma once

#include <string>

// The text from the last "." to the end, unless a "\" or ":" follows that
// "."; empty otherwise. "/" does not end an extension.
std::string ExtractFileExt(const std::string& FileName);

// Lower-cases the ASCII letters A to Z; every other byte is kept.
std::string LowerCaseAscii(std::string Text);
