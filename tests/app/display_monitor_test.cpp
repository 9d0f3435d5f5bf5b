// Full screen on the monitor the window is on, by the adapter that drives
// it: the same device where that is its adapter, a new one where it is not
// (the old one let go first), the window where that adapter gives none; and
// the first device on the adapter of the form's own monitor.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/Unit1_frame.h"
#include "tests/app/window_checks.h"
#include "tests/app/window_scene.h"
#include "tests/support/case_names.h"

namespace {

using case_names::PrintTo;

// Full screen goes to the monitor the window is on, through the adapter that
// drives it: a new device where that is not the device's adapter, the same
// device reset where it is, and the default adapter where none reports that
// monitor.
struct TFullScreenMonitorCase {
  const char* Name;
  POINT Window;                           // the framed window's top-left before Alt+Enter
  std::vector<HMONITOR> AdapterMonitors;  // as each adapter reports its monitor
  bool NewDevice;
  UINT Adapter;  // of the device that shows full screen
  RECT Covers;   // the client area full screen
};

// clang-format off
const TFullScreenMonitorCase kFullScreenMonitors[] = {
  {"OnTheFirstMonitorTheSameDevice",   {103, 80},   TwoAdapters(),                               false, 0, kScreen},
  {"OnTheSecondMonitorANewDevice",     {1200, 150}, TwoAdapters(),                               true,  1, kSecond},
  {"MostlyOnTheSecond",                {800, 99},   TwoAdapters(),                               true,  1, kSecond},
  {"MostlyOnTheFirst",                 {500, 99},   TwoAdapters(),                               false, 0, kScreen},
  {"NoAdapterReportsTheSecond",        {1200, 150}, {FakeMonitorHandle(1), FakeMonitorHandle(1)}, false, 0, kScreen},
};
// clang-format on

class FullScreenMonitorTest : public testing::TestWithParam<TFullScreenMonitorCase> {};

TEST_P(FullScreenMonitorTest, GoesToTheWindowsMonitor) {
  const TFullScreenMonitorCase& C = GetParam();
  TFakeDisplayScene Scene(/*WithImages=*/true);
  TFakeDesktop Desktop(SideBySide());
  Scene.World.AdapterMonitors = C.AdapterMonitors;
  Form1->Show();
  PressAltEnter();
  MoveTo(Form1->Handle(), C.Window);
  Tick();
  const std::int32_t Frames = FrameCount;
  const std::size_t Devices = Scene.World.DeviceRequests.size();
  PressAltEnter();
  EXPECT_EQ(Scene.World.DeviceRequests.size(), Devices + (C.NewDevice ? 1 : 0));
  EXPECT_EQ(Scene.World.DeviceAdapter, C.Adapter);
  if (C.NewDevice) {
    EXPECT_EQ(Scene.World.DeviceRequests.back().Windowed, FALSE);
  } else {
    ASSERT_FALSE(Scene.World.ResetParameters.empty());
    EXPECT_EQ(Scene.World.ResetParameters.back().Windowed, FALSE) << "the same device, reset";
  }
  ExpectFullScreenOn(Form1->Handle(), C.Covers);
  ExpectShownInFrontWithTheKeyboard(Form1->Handle());
  // The images on the device that shows, the animation where it was.
  Scene.World.Calls.clear();
  Tick();
  EXPECT_EQ(FrameCount, Frames + 1);
  ASSERT_EQ(Scene.World.Textures.size(), 2u);
  EXPECT_EQ(Scene.World.Calls.back().Name, "Present");
  EXPECT_TRUE(Scene.Reports.empty());
}

INSTANTIATE_TEST_SUITE_P(Monitors, FullScreenMonitorTest, testing::ValuesIn(kFullScreenMonitors),
                         TCaseName());

// Alt+Enter onto a monitor whose adapter gives no device, full screen or in
// a window: the carousel stays in its window, where the user left it, and
// the animation goes on.
TEST(FullScreenMonitorTest, AnAdapterThatGivesNoDeviceLeavesTheCarouselInItsWindow) {
  TWindowScene Scene(SideBySide(), TwoAdapters());
  PressAltEnter();
  MoveTo(Scene.Window(), {1200, 150});
  Tick();
  const std::int32_t Frames = FrameCount;
  Scene.World.NextResults["CreateDevice"] = {kRefused, kRefused};
  PressAltEnter();
  EXPECT_TRUE(Scene.Reports.empty());
  ExpectFramedAt(Scene.Window(), {1200, 150});
  ExpectShownInFrontWithTheKeyboard(Scene.Window());
  EXPECT_NE(Scene.World.DeviceRequests.back().Windowed, FALSE);
  Scene.World.Calls.clear();
  Tick();
  EXPECT_EQ(FrameCount, Frames + 1);
  ASSERT_FALSE(Scene.World.Calls.empty());
  EXPECT_EQ(Scene.World.Calls.back().Name, "Present");
}

// A new device for another adapter lets go of the old textures and the old
// device before it is asked for.
TEST(FullScreenMonitorOrderTest, TheOldDeviceGoesFirst) {
  TFakeDisplayScene Scene(/*WithImages=*/true);
  TFakeDesktop Desktop(SideBySide());
  Scene.World.AdapterMonitors = TwoAdapters();
  Form1->Show();
  PressAltEnter();
  MoveTo(Form1->Handle(), {1200, 150});
  PressAltEnter();
  const std::size_t NewDevice = Scene.IndexOfCall("CreateDevice", 2);
  for (const char* Gone : {"Texture 1", "Texture 2", "Device"}) {
    ASSERT_TRUE(Scene.World.DestroyedAfter.count(Gone)) << Gone;
    EXPECT_LE(Scene.World.DestroyedAfter.at(Gone), NewDevice) << Gone;
  }
}

// Started on a monitor other than the primary, the first device is made on
// its adapter; started on the primary, nothing is asked of the adapters.
struct TStartMonitorCase {
  const char* Name;
  TMonitors Monitors;
  UINT Adapter;
  bool AdaptersAsked;
};

// The form's place, (785, 554) 319 x 200, on the primary or wholly on the second.
const TStartMonitorCase kStartMonitors[] = {
    {"OnThePrimary", SideBySide(), 0, false},
    {"OnTheSecond",
     {FakeMonitor(1, {0, 0, 700, 768}, true), FakeMonitor(2, {700, 0, 1724, 768})},
     1,
     true},
};

class StartMonitorTest : public testing::TestWithParam<TStartMonitorCase> {};

TEST_P(StartMonitorTest, TheFirstDeviceIsOnTheAdapterOfTheFormsMonitor) {
  const TStartMonitorCase& C = GetParam();
  TFakeDisplayScene Scene;
  TFakeDesktop Desktop(C.Monitors);
  Scene.World.AdapterMonitors = TwoAdapters();
  Form1->Show();
  ASSERT_EQ(Scene.World.DeviceRequests.size(), 1u);
  EXPECT_EQ(Scene.World.DeviceAdapter, C.Adapter);
  EXPECT_EQ(Scene.IndexOfCall("GetAdapterCount", 1) < Scene.World.Calls.size(), C.AdaptersAsked);
}

INSTANTIATE_TEST_SUITE_P(Monitors, StartMonitorTest, testing::ValuesIn(kStartMonitors),
                         TCaseName());

}  // namespace
