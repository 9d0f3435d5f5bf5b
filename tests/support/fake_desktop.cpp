#include "tests/support/fake_desktop.h"

#include <cstdint>

namespace {

TFakeDesktop* Active = nullptr;

TMonitors ActiveMonitors() {
  ++Active->TimesAsked;
  return Active->Monitors;
}

void RecordRestoredMode(const TMonitor& Monitor) {
  Active->ModesRestored.push_back(Monitor.DeviceName);
}

bool RecordModeSet(const TMonitor& Monitor, SIZE Size, int BitsPerPixel) {
  Active->ModesSet.push_back({Monitor.DeviceName, Size, BitsPerPixel});
  return !Active->ModesRefused;
}

}  // namespace

TFakeDesktop::TFakeDesktop(TMonitors Laid)
    : Monitors(std::move(Laid)),
      FPrevious(Active),
      FPreviousMonitors(DesktopMonitors),
      FPreviousRestore(RestoreDesktopMode),
      FPreviousSet(SetDisplayMode) {
  Active = this;
  DesktopMonitors = &ActiveMonitors;
  RestoreDesktopMode = &RecordRestoredMode;
  SetDisplayMode = &RecordModeSet;
}

TFakeDesktop::~TFakeDesktop() {
  Active = FPrevious;
  DesktopMonitors = FPreviousMonitors;
  RestoreDesktopMode = FPreviousRestore;
  SetDisplayMode = FPreviousSet;
}

HMONITOR FakeMonitorHandle(int Handle) {
  return reinterpret_cast<HMONITOR>(static_cast<std::uintptr_t>(0x1000 + Handle));
}

TMonitor FakeMonitor(int Handle, const RECT& Area, const RECT& WorkArea, bool Primary) {
  return {.Handle = FakeMonitorHandle(Handle),
          .Area = Area,
          .WorkArea = WorkArea,
          .Primary = Primary,
          .DeviceName = L"\\\\.\\DISPLAY" + std::to_wstring(Handle)};
}

TMonitor FakeMonitor(int Handle, const RECT& Area, bool Primary) {
  return FakeMonitor(Handle, Area, Area, Primary);
}
