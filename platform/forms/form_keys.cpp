// A form's key events, and what the system still sees of a key a handler took.
#include "platform/forms/exception_report.h"
#include "platform/forms/form.h"

namespace {

// Key message flags: set when the key was already down (an auto-repeat).
constexpr LPARAM kKeyWasDown = LPARAM{1} << 30;
// The scan code and the extended-key bit.
constexpr int kScanCodeShift = 16;
constexpr UINT kScanCodeBits = 0x1FF;

bool IsAutoRepeat(LPARAM Flags) { return (Flags & kKeyWasDown) != 0; }

UINT ScanCode(LPARAM Flags) { return static_cast<UINT>(Flags >> kScanCodeShift) & kScanCodeBits; }

TShiftState CurrentShiftState() {
  TShiftState State = 0;
  if (GetKeyState(VK_SHIFT) < 0) State |= static_cast<std::uint8_t>(TShiftKey::Shift);
  if (GetKeyState(VK_MENU) < 0) State |= static_cast<std::uint8_t>(TShiftKey::Alt);
  if (GetKeyState(VK_CONTROL) < 0) State |= static_cast<std::uint8_t>(TShiftKey::Ctrl);
  return State;
}

}  // namespace

LRESULT TForm::KeyDown(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (WParam < FKeyDownsSinceAsked.size()) FKeyDownsSinceAsked.set(WParam);
  if (IsAutoRepeat(LParam)) return DefWindowProcW(Window, Message, WParam, LParam);
  // Only the key pressed last repeats: an earlier one taken has no more characters.
  FTakenSysKey.reset();
  if (!RaiseKeyDown(WParam)) return DefWindowProcW(Window, Message, WParam, LParam);
  if (Message == WM_KEYDOWN) return 0;
  // The system still sees an Alt combination taken, so that it forgets Alt
  // pressed alone and Alt's release opens no window menu; what it must not
  // see are the key's characters, a menu search that would beep.
  FTakenSysKey = TTakenSysKey{.VirtualKey = WParam, .ScanCode = ScanCode(LParam)};
  return DefWindowProcW(Window, Message, WParam, LParam);
}

bool TForm::RaiseKeyDown(WPARAM VirtualKey) {
  WORD Key = static_cast<WORD>(VirtualKey);
  const TShiftState Shift = CurrentShiftState();
  Guard([&] {
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
  });
  return Key == 0;
}

bool TForm::IsCharOfTakenSysKey(LPARAM Flags) const {
  return FTakenSysKey && FTakenSysKey->ScanCode == ScanCode(Flags);
}

void TForm::KeyUp(WPARAM VirtualKey) {
  if (FTakenSysKey && FTakenSysKey->VirtualKey == VirtualKey) FTakenSysKey.reset();
  WORD Key = static_cast<WORD>(VirtualKey);
  const TShiftState Shift = CurrentShiftState();
  Guard([&] {
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
  });
}
