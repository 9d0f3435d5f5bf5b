// Text conversion between the program's UTF-8 strings and Win32's UTF-16.
#pragma once

#include <string>
#include <string_view>

std::wstring WideFromUtf8(std::string_view Text);
