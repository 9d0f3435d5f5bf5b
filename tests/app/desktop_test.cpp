// The desktop as the system has it, on the test display: its one monitor,
// and the modes asked of it, its own and ones it does not have.
#include <gtest/gtest.h>

#include "app/desktop.h"

namespace {

SIZE ScreenSize() { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

TEST(SystemDesktopTest, TheTestDisplayIsOnePrimaryMonitor) {
  const TMonitors Monitors = SystemDesktop().Monitors();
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
  const TMonitors Monitors = SystemDesktop().Monitors();
  ASSERT_FALSE(Monitors.empty());
  const SIZE Screen = ScreenSize();
  EXPECT_TRUE(SystemDesktop().SetMode(Monitors[0], Screen, 32));
  EXPECT_EQ(ScreenSize().cx, Screen.cx);
  EXPECT_EQ(ScreenSize().cy, Screen.cy);
  SystemDesktop().RestoreMode(Monitors[0]);
}

struct TMode {
  SIZE Size;
  int BitsPerPixel;
};

bool Listed(const TMonitor& Monitor, TMode Wanted) {
  DEVMODEW Mode{};
  Mode.dmSize = sizeof(Mode);
  for (DWORD Index = 0; EnumDisplaySettingsW(Monitor.DeviceName.c_str(), Index, &Mode); ++Index)
    if (Mode.dmPelsWidth == static_cast<DWORD>(Wanted.Size.cx) &&
        Mode.dmPelsHeight == static_cast<DWORD>(Wanted.Size.cy) &&
        Mode.dmBitsPerPel == static_cast<DWORD>(Wanted.BitsPerPixel))
      return true;
  return false;
}

// Wider, taller, both, or of a depth the display lacks: nothing is
// switched, the display keeps its mode and says no.
TEST(SystemDesktopTest, AModeTheDisplayDoesNotHaveIsRefused) {
  const TMonitors Monitors = SystemDesktop().Monitors();
  ASSERT_FALSE(Monitors.empty());
  const SIZE Screen = ScreenSize();
  const TMode Modes[] = {{{Screen.cx + 160, Screen.cy}, 32},
                         {{Screen.cx, Screen.cy + 120}, 32},
                         {{Screen.cx + 160, Screen.cy + 120}, 32},
                         {Screen, 24}};
  for (const TMode& Mode : Modes) {
    SCOPED_TRACE(testing::Message()
                 << Mode.Size.cx << " x " << Mode.Size.cy << " x " << Mode.BitsPerPixel);
    ASSERT_FALSE(Listed(Monitors[0], Mode)) << "the test display has that mode";
    EXPECT_FALSE(SystemDesktop().SetMode(Monitors[0], Mode.Size, Mode.BitsPerPixel));
    EXPECT_EQ(ScreenSize().cx, Screen.cx);
    EXPECT_EQ(ScreenSize().cy, Screen.cy);
  }
}

}  // namespace
