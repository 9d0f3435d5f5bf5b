// What the end-to-end tests ask of the windows of this Wine session.
//
//   window_probe           the open message boxes, one a line:
//                            <caption> TAB <text>
//   window_probe client    the carousel's client area on the screen and its
//                          whole window, two lines:
//                            <left> TAB <top> TAB <width> TAB <height>
//                            <left> TAB <top> TAB <right> TAB <bottom>
//   window_probe restore   the carousel's window restored and made the
//                          foreground window, as a click on its taskbar
//                          button does
//   window_probe minimize  the carousel's window minimised, as its
//                          minimise button does
//   window_probe keys      the foreground window, when it or a child of it
//                          has the keyboard focus (else exit code 1):
//                            <class> TAB <caption>
//
// client, restore and minimize act on the one window of the form's class and
// exit with 1 when there is none.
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

constexpr wchar_t kFormClass[] = L"CarouselForm";

int PrintClientArea(HWND Form) {
  RECT Client, Window;
  POINT Origin{0, 0};
  if (!GetClientRect(Form, &Client) || !ClientToScreen(Form, &Origin) ||
      !GetWindowRect(Form, &Window))
    return 1;
  std::printf("%ld\t%ld\t%ld\t%ld\n", Origin.x, Origin.y, Client.right, Client.bottom);
  std::printf("%ld\t%ld\t%ld\t%ld\n", Window.left, Window.top, Window.right, Window.bottom);
  return 0;
}

int Restore(HWND Form) {
  if (IsIconic(Form)) ShowWindow(Form, SW_RESTORE);
  return SetForegroundWindow(Form) ? 0 : 1;
}

int Minimize(HWND Form) {
  ShowWindow(Form, SW_MINIMIZE);
  return IsIconic(Form) ? 0 : 1;
}

int PrintKeyboardWindow() {
  const HWND Foreground = GetForegroundWindow();
  GUITHREADINFO Info{};
  Info.cbSize = sizeof(Info);
  if (!Foreground || !GetGUIThreadInfo(GetWindowThreadProcessId(Foreground, nullptr), &Info))
    return 1;
  const HWND Focus = Info.hwndFocus;
  if (!Focus || (Focus != Foreground && !IsChild(Foreground, Focus))) return 1;
  std::printf("%s\t%s\n", Utf8(ClassOf(Foreground)).c_str(), Utf8(TextOf(Foreground)).c_str());
  return 0;
}

}  // namespace

int wmain(int Count, wchar_t** Args) {
  if (Count < 2) {
    EnumWindows(&PrintMessageBox, 0);
    return 0;
  }
  if (std::wstring(Args[1]) == L"keys") return PrintKeyboardWindow();
  const HWND Form = FindWindowW(kFormClass, nullptr);
  if (!Form) return 1;
  if (std::wstring(Args[1]) == L"client") return PrintClientArea(Form);
  if (std::wstring(Args[1]) == L"restore") return Restore(Form);
  if (std::wstring(Args[1]) == L"minimize") return Minimize(Form);
  return 2;
}
