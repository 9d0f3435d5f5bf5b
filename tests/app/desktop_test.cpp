// The desktop as the system has it, on the test display: its one monitor,
// and the modes asked of it, its own and ones it does not have.
#include <gtest/gtest.h>

#include "app/desktop.h"

namespace {

SIZE ScreenSize() { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

TEST(SystemDesktopTest, TheTestDisplayIsOnePrimaryMonitor) {
  const TMonitors Monitors = DesktopMonitors();
  ASSERT_EQ(Monitors.size(), 1u);
  const TMonitor& Monitor = Monitors[0];
  EXPECT_TRUE(Monitor.Primary);
  EXPECT_EQ(Monitor.Handle, MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY));
  const SIZE Screen = ScreenSize();
  const RECT Whole{0, 0, Screen.cx, Screen.cy};
  EXPECT_TRUE(EqualRect(&Monitor.Area, &Whole));
  RECT Within{};
  IntersectRect(&Within, &Monitor.WorkArea, &Monitor.Area);
  EXPECT_TRUE(EqualRect(&Within, &Monitor.WorkArea)) << "the work area lies on the monitor";
  EXPECT_EQ(Monitor.DeviceName.rfind(L"\\\\.\\DISPLAY", 0), 0u);
}

// The display's own mode is one it has: asked for, it is set, as it was.
TEST(SystemDesktopTest, TheDisplaysOwnModeIsSet) {
  const TMonitors Monitors = DesktopMonitors();
  ASSERT_FALSE(Monitors.empty());
  const SIZE Screen = ScreenSize();
  EXPECT_TRUE(SetDisplayMode(Monitors[0], Screen, 32));
  EXPECT_EQ(ScreenSize().cx, Screen.cx);
  EXPECT_EQ(ScreenSize().cy, Screen.cy);
  RestoreDesktopMode(Monitors[0]);
}

bool Listed(const TMonitor& Monitor, SIZE Size) {
  DEVMODEW Mode{};
  Mode.dmSize = sizeof(Mode);
  for (DWORD Index = 0; EnumDisplaySettingsW(Monitor.DeviceName.c_str(), Index, &Mode); ++Index)
    if (Mode.dmPelsWidth == static_cast<DWORD>(Size.cx) &&
        Mode.dmPelsHeight == static_cast<DWORD>(Size.cy))
      return true;
  return false;
}

// Wider, taller or both: nothing is switched, the display keeps its only
// mode and says no.
TEST(SystemDesktopTest, AModeTheDisplayDoesNotHaveIsRefused) {
  const TMonitors Monitors = DesktopMonitors();
  ASSERT_FALSE(Monitors.empty());
  const SIZE Screen = ScreenSize();
  for (const SIZE Size : {SIZE{Screen.cx + 160, Screen.cy}, SIZE{Screen.cx, Screen.cy + 120},
                          SIZE{Screen.cx + 160, Screen.cy + 120}}) {
    SCOPED_TRACE(testing::Message() << Size.cx << " x " << Size.cy);
    ASSERT_FALSE(Listed(Monitors[0], Size)) << "the test display has that mode";
    EXPECT_FALSE(SetDisplayMode(Monitors[0], Size, 32));
    EXPECT_EQ(ScreenSize().cx, Screen.cx);
    EXPECT_EQ(ScreenSize().cy, Screen.cy);
  }
}

}  // namespace
