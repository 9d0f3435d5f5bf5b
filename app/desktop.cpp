/*
 * Lists the monitors and changes their display modes through the Windows API. Monitors() passes
 * its list's address to AddMonitor, which fills it; the DeviceName stored there is what the mode
 * calls later name the display by.
 */
#include "app/desktop.h"

namespace {

BOOL CALLBACK AddMonitor(HMONITOR Handle, HDC, RECT*, LPARAM List) {
  MONITORINFOEXW Info{};
  Info.cbSize = sizeof(Info);
  if (GetMonitorInfoW(Handle, &Info)) {
    reinterpret_cast<TMonitors*>(List)->push_back(
        {.Handle = Handle,
         .Area = Info.rcMonitor,
         .WorkArea = Info.rcWork,
         .Primary = (Info.dwFlags & MONITORINFOF_PRIMARY) != 0,
         .DeviceName = Info.szDevice});
  }
  // TRUE keeps the enumeration going, so a monitor whose details can't be read is skipped and the
  // rest are still listed.
  return TRUE;
}

class TSystemDesktop final : public TDesktop {
 public:
  TMonitors Monitors() override {
    TMonitors Monitors;
    EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&Monitors));
    return Monitors;
  }

  void RestoreMode(const TMonitor& Monitor) override {
    ChangeDisplaySettingsExW(Monitor.DeviceName.c_str(), nullptr, nullptr, 0, nullptr);
  }

  bool SetMode(const TMonitor& Monitor, SIZE Size, int BitsPerPixel) override {
    DEVMODEW Mode{};
    Mode.dmSize = sizeof(Mode);
    Mode.dmPelsWidth = static_cast<DWORD>(Size.cx);
    Mode.dmPelsHeight = static_cast<DWORD>(Size.cy);
    Mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    if (BitsPerPixel != kBitsAsTheyAre) {
      Mode.dmBitsPerPel = static_cast<DWORD>(BitsPerPixel);
      Mode.dmFields |= DM_BITSPERPEL;
    }
    return ChangeDisplaySettingsExW(Monitor.DeviceName.c_str(), &Mode, nullptr, CDS_FULLSCREEN,
                                    nullptr) == DISP_CHANGE_SUCCESSFUL;
  }
};

}  // namespace

TDesktop& SystemDesktop() {
  static TSystemDesktop Desktop;
  return Desktop;
}

// The function's static is built on the first call, so this initialiser doesn't depend on the
// order of other globals.
TDesktop* CarouselDesktop = &SystemDesktop();
