// Watches the messages one window of this thread gets, sent (WH_CALLWNDPROC)
// or posted and taken from the queue (WH_GETMESSAGE), before the window
// handles them. One watch at a time.
#pragma once

#include <algorithm>
#include <vector>

#include <windows.h>

class TMessageWatch {
 public:
  explicit TMessageWatch(HWND Window)
      : FWindow(Window),
        FSentHook(SetWindowsHookExW(WH_CALLWNDPROC, &RecordSent, nullptr, GetCurrentThreadId())),
        FPostedHook(
            SetWindowsHookExW(WH_GETMESSAGE, &RecordPosted, nullptr, GetCurrentThreadId())) {
    Active = this;
  }
  ~TMessageWatch() {
    UnhookWindowsHookEx(FPostedHook);
    UnhookWindowsHookEx(FSentHook);
    Active = nullptr;
  }
  TMessageWatch(const TMessageWatch&) = delete;
  TMessageWatch& operator=(const TMessageWatch&) = delete;

  // The wParam of every Message seen, in order.
  std::vector<WPARAM> Seen(UINT Message) const {
    std::vector<WPARAM> Params;
    for (const TSeenMessage& Got : FSeen) {
      if (Got.Message == Message) Params.push_back(Got.WParam);
    }
    return Params;
  }
  bool Saw(UINT Message) const { return !Seen(Message).empty(); }
  bool Saw(UINT Message, WPARAM WParam) const {
    const std::vector<WPARAM> Params = Seen(Message);
    return std::find(Params.begin(), Params.end(), WParam) != Params.end();
  }

 private:
  struct TSeenMessage {
    UINT Message;
    WPARAM WParam;
  };

  static void Note(HWND Window, UINT Message, WPARAM WParam) {
    if (!Active || Window != Active->FWindow) return;
    Active->FSeen.push_back({.Message = Message, .WParam = WParam});
    // A menu opened by a fault must not hold the test in its loop.
    if (Message == WM_ENTERMENULOOP) PostMessageW(Window, WM_CANCELMODE, 0, 0);
  }
  static LRESULT CALLBACK RecordSent(int Code, WPARAM WParam, LPARAM LParam) {
    const auto* Sent = reinterpret_cast<const CWPSTRUCT*>(LParam);
    if (Code == HC_ACTION) Note(Sent->hwnd, Sent->message, Sent->wParam);
    return CallNextHookEx(nullptr, Code, WParam, LParam);
  }
  // Only messages taken from the queue: a look without taking sees them again.
  static LRESULT CALLBACK RecordPosted(int Code, WPARAM WParam, LPARAM LParam) {
    const auto* Posted = reinterpret_cast<const MSG*>(LParam);
    if (Code == HC_ACTION && WParam == PM_REMOVE) {
      Note(Posted->hwnd, Posted->message, Posted->wParam);
    }
    return CallNextHookEx(nullptr, Code, WParam, LParam);
  }

  static inline TMessageWatch* Active = nullptr;
  HWND FWindow;
  HHOOK FSentHook;
  HHOOK FPostedHook;
  std::vector<TSeenMessage> FSeen;
};
