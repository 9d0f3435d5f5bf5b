// Lists the message boxes that are open in this Wine session, one a line:
// "<caption>\t<text>". The end-to-end tests read the program's reports so.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& Text) {
  if (Text.empty()) return {};
  const int size = static_cast<int>(Text.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, Text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, Text.data(), size, out.data(), length, nullptr, nullptr);
  return out;
}

std::wstring TextOf(HWND Window) {
  wchar_t buffer[1024] = {};
  GetWindowTextW(Window, buffer, 1024);
  return buffer;
}

std::wstring ClassOf(HWND Window) {
  wchar_t buffer[256] = {};
  GetClassNameW(Window, buffer, 256);
  return buffer;
}

BOOL CALLBACK CollectStaticText(HWND Child, LPARAM Param) {
  auto* text = reinterpret_cast<std::wstring*>(Param);
  if (_wcsicmp(ClassOf(Child).c_str(), L"Static") == 0 && GetWindowTextLengthW(Child) > 0) {
    if (!text->empty()) *text += L" ";
    *text += TextOf(Child);
  }
  return TRUE;
}

BOOL CALLBACK PrintMessageBox(HWND Window, LPARAM) {
  if (ClassOf(Window) != L"#32770") return TRUE;
  std::wstring text;
  EnumChildWindows(Window, &CollectStaticText, reinterpret_cast<LPARAM>(&text));
  std::printf("%s\t%s\n", Utf8(TextOf(Window)).c_str(), Utf8(text).c_str());
  return TRUE;
}

}  // namespace

int main() {
  EnumWindows(&PrintMessageBox, 0);
  return 0;
}
