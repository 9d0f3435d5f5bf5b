// Lists the message boxes that are open in this Wine session, one a line:
// "<caption>\t<text>". The end-to-end tests read the program's reports so.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& Text) {
  if (Text.empty()) return {};
  const int Size = static_cast<int>(Text.size());
  const int Length =
      WideCharToMultiByte(CP_UTF8, 0, Text.data(), Size, nullptr, 0, nullptr, nullptr);
  std::string Out(static_cast<size_t>(Length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, Text.data(), Size, Out.data(), Length, nullptr, nullptr);
  return Out;
}

std::wstring TextOf(HWND Window) {
  wchar_t Buffer[1024] = {};
  GetWindowTextW(Window, Buffer, 1024);
  return Buffer;
}

std::wstring ClassOf(HWND Window) {
  wchar_t Buffer[256] = {};
  GetClassNameW(Window, Buffer, 256);
  return Buffer;
}

BOOL CALLBACK CollectStaticText(HWND Child, LPARAM Param) {
  auto* Text = reinterpret_cast<std::wstring*>(Param);
  if (_wcsicmp(ClassOf(Child).c_str(), L"Static") == 0 && GetWindowTextLengthW(Child) > 0) {
    if (!Text->empty()) *Text += L" ";
    *Text += TextOf(Child);
  }
  return TRUE;
}

BOOL CALLBACK PrintMessageBox(HWND Window, LPARAM) {
  if (ClassOf(Window) != L"#32770") return TRUE;
  std::wstring Text;
  EnumChildWindows(Window, &CollectStaticText, reinterpret_cast<LPARAM>(&Text));
  std::printf("%s\t%s\n", Utf8(TextOf(Window)).c_str(), Utf8(Text).c_str());
  return TRUE;
}

}  // namespace

int main() {
  EnumWindows(&PrintMessageBox, 0);
  return 0;
}
