// A device made anew after a driver error: in the user's mode and place,
// full screen on the same monitor or in the window where the user left it,
// and once for each trouble.
#include <gtest/gtest.h>

#include <cstddef>

#include "tests/app/window_checks.h"
#include "tests/app/window_scene.h"

namespace {

// A device made anew keeps the user's mode and place: in the window where
// they were in the window, full screen on the same monitor where they were
// full screen.
TEST(RenewalTest, InTheWindowStaysInTheWindowWhereTheUserLeftIt) {
  TWindowScene Scene;
  PressAltEnter();
  MoveTo(Scene.Window(), {103, 80});
  Tick();
  const std::size_t Devices = Scene.World.DeviceRequests.size();
  Scene.World.NextResults = {{"Present", {D3DERR_DRIVERINTERNALERROR}}};
  Tick();  // the driver error
  Tick();  // a new device
  ASSERT_EQ(Scene.World.DeviceRequests.size(), Devices + 1);
  EXPECT_NE(Scene.World.DeviceRequests.back().Windowed, FALSE) << "no full screen asked for";
  ExpectFramedAt(Scene.Window(), {103, 80});
  ExpectShownInFrontWithTheKeyboard(Scene.Window());
}

TEST(RenewalTest, FullScreenStaysFullScreenOnItsMonitor) {
  TWindowScene Scene(SideBySide(), TwoAdapters());
  Scene.FullScreenOnTheSecond();
  Scene.World.NextResults = {{"Present", {D3DERR_DRIVERINTERNALERROR}}};
  Tick();
  Tick();
  EXPECT_EQ(Scene.World.DeviceRequests.back().Windowed, FALSE);
  EXPECT_EQ(Scene.World.DeviceAdapter, 1u);
  ExpectFullScreenOn(Scene.Window(), kSecond);
  EXPECT_TRUE(Scene.Reports.empty());
}

// Full screen in the runtime's own window (one that covers the monitor,
// which the carousel leaves as it is), made anew, then back in the window:
// where the user left it, not where full screen was.
TEST(RenewalTest, BackFromAFullScreenRenewalToTheUsersPlace) {
  TWindowScene Scene;
  PressAltEnter();
  MoveTo(Scene.Window(), {103, 80});
  Scene.Play(THabit::CoversTheMonitor);
  PressAltEnter();
  Scene.World.NextResults = {{"Present", {D3DERR_DRIVERINTERNALERROR}}};
  Tick();
  Tick();  // a new device, full screen
  ASSERT_EQ(Scene.World.DeviceRequests.back().Windowed, FALSE);
  PressAltEnter();
  ExpectFramedAt(Scene.Window(), {103, 80});
}

// "A new device that fails again before its first frame is not made a
// third time" counts from the trouble that started it: a device made anew
// that went on drawing is past that trouble, and a later device (another
// monitor's, by Alt+Enter) that fails before its first frame gets a new
// device of its own.
TEST(RenewalTest, ANewDeviceThatDrewLeavesTheNextTroubleItsOwnTry) {
  TWindowScene Scene(SideBySide(), TwoAdapters());
  PressAltEnter();
  MoveTo(Scene.Window(), {103, 80});
  Scene.World.NextResults = {{"Present", {D3DERR_DRIVERINTERNALERROR}}};
  Tick();  // the driver error
  Tick();  // a new device in the window, which draws
  Tick();
  MoveTo(Scene.Window(), {1200, 150});
  const std::size_t Devices = Scene.World.DeviceRequests.size();
  // Alt+Enter onto the second monitor: its new device fails at its first Present.
  Scene.World.NextResults = {{"Present", {D3DERR_DRIVERINTERNALERROR}}};
  PressAltEnter();
  ASSERT_EQ(Scene.World.DeviceRequests.size(), Devices + 1);
  Tick();
  Tick();
  EXPECT_TRUE(Scene.Reports.empty());
  EXPECT_EQ(Scene.World.DeviceRequests.size(), Devices + 2);
  EXPECT_EQ(Scene.World.DeviceRequests.back().Windowed, FALSE);
  ExpectFullScreenOn(Scene.Window(), kSecond);
  EXPECT_EQ(Scene.World.Calls.back().Name, "Present");
}

}  // namespace
