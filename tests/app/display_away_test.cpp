// Away (full screen minimised, another program in front): the desktop has
// its own mode meanwhile, given back once where the runtime did not, and a
// device that must be made anew waits for the carousel to be back.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "tests/app/window_checks.h"
#include "tests/app/window_scene.h"

namespace {

// Away (another program in front, the runtime minimised the carousel), the
// desktop has its own mode back: given once, by the carousel where the
// runtime did not, and left alone where it did. Back, the device takes the
// carousel's mode again.
TEST(FullScreenAwayTest, TheDesktopGetsItsModeBackOnceWhereTheRuntimeDidNot) {
  TWindowScene Scene({FakeMonitor(1, {0, 0, 640, 480}, true)});
  ShowWindow(Scene.Window(), SW_MINIMIZE);
  Tick();
  Tick();
  EXPECT_EQ(Scene.Desktop.ModesRestored, std::vector<std::wstring>{L"\\\\.\\DISPLAY1"});
  // The mode given back reaches the carousel as a display change.
  Scene.Desktop.Change({Primary()}, TWindowMoves::None);
  SendMessageW(Scene.Window(), WM_DISPLAYCHANGE, 32, 0);
  Tick();
  EXPECT_TRUE(Scene.World.ResetParameters.empty()) << "nothing is reset while away";
  ShowWindow(Scene.Window(), SW_RESTORE);
  Tick();
  ASSERT_EQ(Scene.World.ResetParameters.size(), 1u);
  EXPECT_EQ(Scene.World.ResetParameters[0].Windowed, FALSE);
  EXPECT_EQ(Scene.Desktop.ModesRestored.size(), 1u);
}

// A display opened anew has not been away, whatever the one before it was
// when it closed: its first time away gives the desktop its mode too.
TEST(FullScreenAwayTest, ADisplayOpenedAnewStartsAtHome) {
  for (int Run = 0; Run < 2; ++Run) {
    SCOPED_TRACE(Run);
    TWindowScene Scene({FakeMonitor(1, {0, 0, 640, 480}, true)});
    ShowWindow(Scene.Window(), SW_MINIMIZE);
    Tick();
    EXPECT_EQ(Scene.Desktop.ModesRestored, std::vector<std::wstring>{L"\\\\.\\DISPLAY1"});
  }
}

TEST(FullScreenAwayTest, AModeTheRuntimeGaveBackIsLeftAlone) {
  TWindowScene Scene({FakeMonitor(1, {0, 0, 640, 480}, true)});
  Scene.Desktop.Change({Primary()},
                       TWindowMoves::None);  // the runtime gave the desktop its mode as it went
  ShowWindow(Scene.Window(), SW_MINIMIZE);
  Tick();
  EXPECT_TRUE(Scene.Desktop.ModesRestored.empty());
}

// The desktop's mode is given back at the first frame away, once however
// long the time away lasts, and again at each time away after.
TEST(FullScreenAwayTest, EachTimeAwayGivesTheModeOnceFromItsFirstFrame) {
  TWindowScene Scene({FakeMonitor(1, {0, 0, 640, 480}, true)});
  const std::vector<std::wstring> Once{L"\\\\.\\DISPLAY1"};
  Tick();  // a frame full screen first, as every run has
  ShowWindow(Scene.Window(), SW_MINIMIZE);
  Tick();
  EXPECT_EQ(Scene.Desktop.ModesRestored, Once);
  Tick();
  Tick();
  EXPECT_EQ(Scene.Desktop.ModesRestored, Once)
      << "the monitor kept the mode: given once all the same";
  ShowWindow(Scene.Window(), SW_RESTORE);
  Tick();
  ShowWindow(Scene.Window(), SW_MINIMIZE);
  Tick();
  EXPECT_EQ(Scene.Desktop.ModesRestored.size(), 2u);
}

// Away (minimised full screen) when the device needs a new one: nothing is
// made full screen while the desktop has its own mode; brought back, the
// new device is full screen again.
TEST(FullScreenAwayTest, ADriverErrorWhileAwayWaitsUntilTheCarouselIsBack) {
  TWindowScene Scene({FakeMonitor(1, kPictureAtOrigin, true)});
  Tick();
  Scene.World.NextResults = {{"Present", {D3DERR_DRIVERINTERNALERROR}}};
  Tick();  // the driver error, on the last frame before another program took the screen
  ShowWindow(Scene.Window(), SW_MINIMIZE);
  const std::size_t Devices = Scene.World.DeviceRequests.size();
  for (int Frame = 0; Frame < 5; ++Frame) Tick();
  EXPECT_EQ(Scene.Desktop.ModesRestored, std::vector<std::wstring>{L"\\\\.\\DISPLAY1"});
  EXPECT_EQ(Scene.World.DeviceRequests.size(), Devices) << "a device made while away";
  ShowWindow(Scene.Window(), SW_RESTORE);
  Tick();
  ASSERT_EQ(Scene.World.DeviceRequests.size(), Devices + 1);
  EXPECT_EQ(Scene.World.DeviceRequests.back().Windowed, FALSE);
  Tick();
  EXPECT_EQ(Scene.World.Calls.back().Name, "Present");
  EXPECT_TRUE(Scene.Reports.empty());
}

}  // namespace
