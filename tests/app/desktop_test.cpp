// The desktop as the system has it, on the test display: its one monitor,
// and a mode asked of it that the display does not have.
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

// Nothing is switched: the display keeps its only mode, and says no.
TEST(SystemDesktopTest, AModeTheDisplayDoesNotHaveIsRefused) {
  const TMonitors Monitors = DesktopMonitors();
  ASSERT_FALSE(Monitors.empty());
  const SIZE Screen = ScreenSize();
  const SIZE Larger{Screen.cx + 160, Screen.cy + 120};
  DEVMODEW Listed{};
  Listed.dmSize = sizeof(Listed);
  for (DWORD Mode = 0; EnumDisplaySettingsW(Monitors[0].DeviceName.c_str(), Mode, &Listed); ++Mode)
    ASSERT_FALSE(Listed.dmPelsWidth == static_cast<DWORD>(Larger.cx) &&
                 Listed.dmPelsHeight == static_cast<DWORD>(Larger.cy))
        << "the test display has a mode of " << Larger.cx << " x " << Larger.cy;
  EXPECT_FALSE(SetDisplayMode(Monitors[0], Larger, 32));
  EXPECT_EQ(ScreenSize().cx, Screen.cx);
  EXPECT_EQ(ScreenSize().cy, Screen.cy);
}

}  // namespace
