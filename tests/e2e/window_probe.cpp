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
//   window_probe state     what the window system holds of the carousel's
//                          window, one line:
//                            <style> TAB <extended style> TAB <visible>
//                            TAB <minimised> TAB <foreground> TAB <active>
//                            TAB <focus>
//                          the styles in hex, the rest 1 or 0; active and
//                          focus as its thread's input state has them
//   window_probe loops     which of the system's loops the carousel's
//                          window thread is in, one line, each 1 or 0:
//                            <menu> TAB <window menu> TAB <move or size>
//                          (GetGUIThreadInfo: a menu tracked, the window
//                          menu among them, and the move and size loop)
//   window_probe move X Y  the carousel's window moved so that its top-left
//                          corner is at (X, Y), as a drag of its caption
//                          leaves it
//   window_probe close-box the screen point of the close box on the
//                          carousel's caption, one line:
//                            <x> TAB <y>
//   window_probe caption-colours
//                          the system's colours of an active caption, plain
//                          and gradient, one line:
//                            <r>,<g>,<b> TAB <r>,<g>,<b>
//   window_probe display W H [DEVICE]
//                          the display (or the display device DEVICE, such
//                          as \\.\DISPLAY2) switched to W x H, as a control
//                          panel or a projector does; exits with 1 when
//                          refused
//   window_probe arrange DEVICE W H X Y
//                          the display device DEVICE given a mode of W x H
//                          with its top-left corner at (X, Y), kept in the
//                          registry as the desktop's own, as the display
//                          settings arrange monitors; exits with 1 when
//                          refused
//   window_probe display-changed
//                          every top-level window told that the display
//                          changed, as Windows tells them when a monitor is
//                          plugged in or taken away (Wine does not, for an
//                          X server's outputs switched by xrandr)
//   window_probe monitors  each monitor of the desktop, one a line:
//                            <left> TAB <top> TAB <right> TAB <bottom>
//                            TAB <primary>
//   window_probe adapters  the monitor each Direct3D 9 adapter drives, as the
//                          d3d9.dll this probe loads reports it, one a line:
//                            <adapter> TAB <left> TAB <top> TAB <right>
//                            TAB <bottom>
//                          (exit code 1 without Direct3D)
//   window_probe keys      the foreground window, when it or a child of it
//                          has the keyboard focus (else exit code 1):
//                            <class> TAB <caption>
//   window_probe typed     the text of the window with the keyboard focus,
//                          the foreground window's or a child of it (such
//                          as Notepad's edit control), one line (else exit
//                          code 1)
//   window_probe exit-code TOKEN
//                          the exit code Windows records for the process
//                          whose command line holds TOKEN: "watching" once
//                          the probe holds it, then the code, a line each
//                          (exit code 1 when no such process came within a
//                          minute)
//
// Those that name the carousel's window act on the one window of the form's
// class and exit with 1 when there is none.
#include <windows.h>
#include <d3d9.h>

#include "process_exit.h"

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

int PrintState(HWND Form) {
  GUITHREADINFO Input{};
  Input.cbSize = sizeof(Input);
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(Form, nullptr), &Input)) return 1;
  std::printf("%08lx\t%08lx\t%d\t%d\t%d\t%d\t%d\n",
              static_cast<unsigned long>(GetWindowLongW(Form, GWL_STYLE)),
              static_cast<unsigned long>(GetWindowLongW(Form, GWL_EXSTYLE)),
              IsWindowVisible(Form) ? 1 : 0, IsIconic(Form) ? 1 : 0,
              GetForegroundWindow() == Form ? 1 : 0, Input.hwndActive == Form ? 1 : 0,
              Input.hwndFocus == Form ? 1 : 0);
  return 0;
}

int PrintLoops(HWND Form) {
  GUITHREADINFO Input{};
  Input.cbSize = sizeof(Input);
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(Form, nullptr), &Input)) return 1;
  const auto Flag = [&Input](DWORD Bit) { return (Input.flags & Bit) != 0 ? 1 : 0; };
  std::printf("%d\t%d\t%d\n", Flag(GUI_INMENUMODE), Flag(GUI_SYSTEMMENUMODE), Flag(GUI_INMOVESIZE));
  return 0;
}

int Move(HWND Form, int X, int Y) {
  return SetWindowPos(Form, nullptr, X, Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) ? 0
                                                                                             : 1;
}

// Along the caption's middle row from the right, where the window system
// says the close box is.
int PrintCloseBox(HWND Form) {
  RECT Window, Client;
  POINT Origin{0, 0};
  if (!GetWindowRect(Form, &Window) || !GetClientRect(Form, &Client) ||
      !ClientToScreen(Form, &Origin))
    return 1;
  const LONG Y = (Window.top + Origin.y) / 2;
  for (LONG X = Window.right - 1; X > Window.left; --X) {
    const LRESULT Hit = SendMessageW(Form, WM_NCHITTEST, 0, MAKELPARAM(X, Y));
    if (Hit == HTCLOSE) {
      std::printf("%ld\t%ld\n", X - 4, Y);  // a little inside its right edge
      return 0;
    }
  }
  return 1;
}

void PrintColour(COLORREF Colour) {
  std::printf("%u,%u,%u", GetRValue(Colour), GetGValue(Colour), GetBValue(Colour));
}

int PrintCaptionColours() {
  PrintColour(GetSysColor(COLOR_ACTIVECAPTION));
  std::printf("\t");
  PrintColour(GetSysColor(COLOR_GRADIENTACTIVECAPTION));
  std::printf("\n");
  return 0;
}

// Not remembered in the registry: the display keeps the mode until it is
// changed again.
int SwitchDisplay(DWORD Width, DWORD Height, const wchar_t* Device) {
  DEVMODEW Mode{};
  Mode.dmSize = sizeof(Mode);
  Mode.dmPelsWidth = Width;
  Mode.dmPelsHeight = Height;
  Mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
  return ChangeDisplaySettingsExW(Device, &Mode, nullptr, 0, nullptr) == DISP_CHANGE_SUCCESSFUL ? 0
                                                                                                : 1;
}

int Arrange(const wchar_t* Device, DWORD Width, DWORD Height, LONG X, LONG Y) {
  DEVMODEW Mode{};
  Mode.dmSize = sizeof(Mode);
  Mode.dmPelsWidth = Width;
  Mode.dmPelsHeight = Height;
  Mode.dmPosition = {X, Y};
  Mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_POSITION;
  if (ChangeDisplaySettingsExW(Device, &Mode, nullptr, CDS_UPDATEREGISTRY | CDS_NORESET, nullptr) !=
      DISP_CHANGE_SUCCESSFUL)
    return 1;
  return ChangeDisplaySettingsExW(nullptr, nullptr, nullptr, 0, nullptr) == DISP_CHANGE_SUCCESSFUL
             ? 0
             : 1;
}

void PrintRect(const RECT& Rect) {
  std::printf("%ld\t%ld\t%ld\t%ld", Rect.left, Rect.top, Rect.right, Rect.bottom);
}

BOOL CALLBACK PrintMonitor(HMONITOR Monitor, HDC, RECT*, LPARAM) {
  MONITORINFO Info{};
  Info.cbSize = sizeof(Info);
  if (!GetMonitorInfoW(Monitor, &Info)) return TRUE;
  PrintRect(Info.rcMonitor);
  std::printf("\t%d\n", (Info.dwFlags & MONITORINFOF_PRIMARY) ? 1 : 0);
  return TRUE;
}

int BroadcastDisplayChange() {
  const HDC Screen = GetDC(nullptr);
  const int Bits = GetDeviceCaps(Screen, BITSPIXEL);
  ReleaseDC(nullptr, Screen);
  const LPARAM Size = MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  DWORD_PTR Result = 0;
  return SendMessageTimeoutW(HWND_BROADCAST, WM_DISPLAYCHANGE, static_cast<WPARAM>(Bits), Size,
                             SMTO_ABORTIFHUNG, 5000, &Result)
             ? 0
             : 1;
}

int PrintMonitors() { return EnumDisplayMonitors(nullptr, nullptr, &PrintMonitor, 0) ? 0 : 1; }

// Loaded by name, so that the runtime beside the probe (or Wine's own) answers.
int PrintAdapters() {
  const HMODULE D3D9 = LoadLibraryW(L"d3d9.dll");
  if (!D3D9) return 1;
  const auto Create = reinterpret_cast<IDirect3D9*(WINAPI*)(UINT)>(
      reinterpret_cast<void (*)()>(GetProcAddress(D3D9, "Direct3DCreate9")));
  IDirect3D9* D3D = Create ? Create(D3D_SDK_VERSION) : nullptr;
  if (!D3D) return 1;
  for (UINT Adapter = 0; Adapter < D3D->GetAdapterCount(); ++Adapter) {
    MONITORINFO Info{};
    Info.cbSize = sizeof(Info);
    if (!GetMonitorInfoW(D3D->GetAdapterMonitor(Adapter), &Info)) continue;
    std::printf("%u\t", Adapter);
    PrintRect(Info.rcMonitor);
    std::printf("\n");
  }
  D3D->Release();
  return 0;
}

// The window that has the keyboard, when the foreground window holds it.
HWND KeyboardWindow() {
  const HWND Foreground = GetForegroundWindow();
  GUITHREADINFO Info{};
  Info.cbSize = sizeof(Info);
  if (!Foreground || !GetGUIThreadInfo(GetWindowThreadProcessId(Foreground, nullptr), &Info))
    return nullptr;
  const HWND Focus = Info.hwndFocus;
  if (!Focus || (Focus != Foreground && !IsChild(Foreground, Focus))) return nullptr;
  return Focus;
}

int PrintKeyboardWindow() {
  if (!KeyboardWindow()) return 1;
  const HWND Foreground = GetForegroundWindow();
  std::printf("%s\t%s\n", Utf8(ClassOf(Foreground)).c_str(), Utf8(TextOf(Foreground)).c_str());
  return 0;
}

// Asked of the window itself: another process's edit control keeps its text
// where GetWindowText does not look.
int PrintTyped() {
  const HWND Focus = KeyboardWindow();
  if (!Focus) return 1;
  wchar_t Buffer[1024] = {};
  DWORD_PTR Length = 0;
  if (!SendMessageTimeoutW(Focus, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(Buffer),
                           SMTO_ABORTIFHUNG, 5000, &Length))
    return 1;
  std::printf("%s\n", Utf8(Buffer).c_str());
  return 0;
}

}  // namespace

int wmain(int Count, wchar_t** Args) {
  if (Count < 2) {
    EnumWindows(&PrintMessageBox, 0);
    return 0;
  }
  const std::wstring Action = Args[1];
  if (Action == L"keys") return PrintKeyboardWindow();
  if (Action == L"typed") return PrintTyped();
  if (Action == L"caption-colours") return PrintCaptionColours();
  if (Action == L"display" && (Count == 4 || Count == 5))
    return SwitchDisplay(static_cast<DWORD>(_wtoi(Args[2])), static_cast<DWORD>(_wtoi(Args[3])),
                         Count == 5 ? Args[4] : nullptr);
  if (Action == L"arrange" && Count == 7)
    return Arrange(Args[2], static_cast<DWORD>(_wtoi(Args[3])), static_cast<DWORD>(_wtoi(Args[4])),
                   _wtoi(Args[5]), _wtoi(Args[6]));
  if (Action == L"display-changed") return BroadcastDisplayChange();
  if (Action == L"monitors") return PrintMonitors();
  if (Action == L"adapters") return PrintAdapters();
  if (Action == L"exit-code" && Count == 3) return WatchExit(Args[2]);
  const HWND Form = FindWindowW(kFormClass, nullptr);
  if (!Form) return 1;
  if (Action == L"client") return PrintClientArea(Form);
  if (Action == L"restore") return Restore(Form);
  if (Action == L"minimize") return Minimize(Form);
  if (Action == L"state") return PrintState(Form);
  if (Action == L"loops") return PrintLoops(Form);
  if (Action == L"close-box") return PrintCloseBox(Form);
  if (Action == L"move" && Count == 4) return Move(Form, _wtoi(Args[2]), _wtoi(Args[3]));
  return 2;
}
