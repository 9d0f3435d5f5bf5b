// Windows' names and settings, UTF-16, as the UTF-8 of messages and the
// fault plan.
#pragma once

#include <string>

std::string Utf8(const std::wstring& Text);
