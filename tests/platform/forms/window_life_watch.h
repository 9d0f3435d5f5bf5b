// Watches, through a WH_CBT hook, this thread's windows of some classes: the
// ones created meanwhile, and the class of each one destroyed, written in
// order into a log the test can write its own events into too. One watch at a
// time.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>

class TWindowLifeWatch {
 public:
  TWindowLifeWatch(std::vector<std::wstring> Classes, std::vector<std::wstring>& DestroyLog)
      : FClasses(std::move(Classes)),
        FDestroyLog(DestroyLog),
        FHook(SetWindowsHookExW(WH_CBT, &Record, nullptr, GetCurrentThreadId())) {
    Active = this;
  }
  ~TWindowLifeWatch() {
    UnhookWindowsHookEx(FHook);
    Active = nullptr;
  }
  TWindowLifeWatch(const TWindowLifeWatch&) = delete;
  TWindowLifeWatch& operator=(const TWindowLifeWatch&) = delete;

  // The watched windows created since the watch began, in order.
  const std::vector<HWND>& Created() const { return FCreated; }

 private:
  static std::wstring ClassOf(HWND Window) {
    wchar_t Name[64] = {};
    GetClassNameW(Window, Name, 64);
    return Name;
  }
  void Note(int Code, HWND Window) {
    const std::wstring Class = ClassOf(Window);
    if (std::find(FClasses.begin(), FClasses.end(), Class) == FClasses.end()) return;
    if (Code == HCBT_CREATEWND) FCreated.push_back(Window);
    if (Code == HCBT_DESTROYWND) FDestroyLog.push_back(Class);
  }
  static LRESULT CALLBACK Record(int Code, WPARAM WParam, LPARAM LParam) {
    if (Active && (Code == HCBT_CREATEWND || Code == HCBT_DESTROYWND)) {
      Active->Note(Code, reinterpret_cast<HWND>(WParam));
    }
    return CallNextHookEx(nullptr, Code, WParam, LParam);
  }

  static inline TWindowLifeWatch* Active = nullptr;
  std::vector<std::wstring> FClasses;
  std::vector<std::wstring>& FDestroyLog;
  HHOOK FHook;
  std::vector<HWND> FCreated;
};
