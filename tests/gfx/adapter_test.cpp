// The adapter a device is made for, against the recording fake: every
// question and the device itself go to it; and which adapter drives a
// monitor, as Direct3D reports it.
#include <ostream>
#include <string>
#include <vector>

#include "gfx/d3d9_adapters.h"
#include "tests/gfx/fake_device_fixture.h"
#include "tests/support/case_names.h"

namespace {

constexpr UINT kSecondAdapter = 1;

HMONITOR Monitor(int Id) { return reinterpret_cast<HMONITOR>(static_cast<std::uintptr_t>(Id)); }

// Full screen, the format is asked of the adapter too; in the window, only
// the device is made there.
TEST_F(FakeD3D9Test, TheDeviceAndItsQuestionsGoToItsAdapter) {
  World.AdapterMonitors = {Monitor(1), Monitor(2)};
  for (const bool FullScreen : {true, false}) {
    SCOPED_TRACE(FullScreen ? "full screen" : "windowed");
    World.Calls.clear();
    World.CheckDeviceTypeResults = {{D3DFMT_X8R8G8B8, D3D_OK}};
    Device = std::make_unique<TD3DDevice>(FakeWindow(), kSecondAdapter);
    EXPECT_EQ(Device->Adapter(), kSecondAdapter);
    ASSERT_TRUE(Device->Initialize(640, 480, 32, FullScreen));
    std::vector<TFakeCall> Expected{Direct3DCreate9Call()};
    if (FullScreen) {
      Expected.push_back(CheckDeviceTypeCall(D3DFMT_A8R8G8B8, kSecondAdapter));
      Expected.push_back(CheckDeviceTypeCall(D3DFMT_X8R8G8B8, kSecondAdapter));
    }
    Expected.push_back(CreateDeviceCall(FakeWindow(), kSecondAdapter));
    EXPECT_EQ(World.Calls, Join(Expected, CallsAfterCreateDevice()));
  }
}

// Made in the window, the device looks for its full-screen format on its
// own adapter when it is first switched.
TEST_F(FakeD3D9Test, ASwitchAsksItsAdapter) {
  World.AdapterMonitors = {Monitor(1), Monitor(2)};
  World.CheckDeviceTypeResults = {{D3DFMT_A8R8G8B8, D3D_OK}};
  Device = std::make_unique<TD3DDevice>(FakeWindow(), kSecondAdapter);
  ASSERT_TRUE(Device->Initialize(640, 480, 32, false));
  World.Calls.clear();
  ASSERT_EQ(Device->SwitchTo(TDisplayMode::FullScreen), TModeSwitch::Made);
  ASSERT_FALSE(World.Calls.empty());
  EXPECT_EQ(World.Calls.front(), CheckDeviceTypeCall(D3DFMT_A8R8G8B8, kSecondAdapter));
}

// An adapter the system does not have (taken away with its monitor) gives
// no device.
TEST_F(FakeD3D9Test, AnAdapterThatIsNoLongerThereGivesNoDevice) {
  World.AdapterMonitors = {Monitor(1)};
  Device = std::make_unique<TD3DDevice>(FakeWindow(), kSecondAdapter);
  EXPECT_FALSE(Device->Initialize(640, 480, 32, false));
  EXPECT_EQ(Device->Mode(), TDisplayMode::Window);
  EXPECT_FALSE(Device->Flip());
}

struct TAdapterCase {
  const char* Name;
  std::vector<HMONITOR> AdapterMonitors;
  HMONITOR Wanted;
  TAdapterChoice Expected;
};

using case_names::PrintTo;

// clang-format off
const TAdapterCase kAdapterCases[] = {
  {"TheFirstAdapter",       {Monitor(1), Monitor(2)},             Monitor(1), {0, Monitor(1)}},
  {"TheSecondAdapter",      {Monitor(1), Monitor(2)},             Monitor(2), {1, Monitor(2)}},
  {"TheThirdOfThree",       {Monitor(1), Monitor(2), Monitor(3)}, Monitor(3), {2, Monitor(3)}},
  // A runtime that says every adapter drives the first monitor.
  {"NoAdapterReportsIt",    {Monitor(1), Monitor(1)},             Monitor(2), {0, Monitor(1)}},
  {"TheFirstOfBoth",        {Monitor(1), Monitor(1)},             Monitor(1), {0, Monitor(1)}},
  // The default adapter's monitor, also when it is the only adapter.
  {"TheOnlyAdapterNot",     {Monitor(1)},                         Monitor(2), {0, Monitor(1)}},
};
// clang-format on

class AdapterDrivingTest : public FakeD3D9Test, public testing::WithParamInterface<TAdapterCase> {};

// Asked of a Direct3D object of its own, which is let go of again; no
// adapter beyond those there are is asked about.
TEST_P(AdapterDrivingTest, IsTheOneReportingTheMonitorElseTheDefault) {
  const TAdapterCase& C = GetParam();
  World.AdapterMonitors = C.AdapterMonitors;
  const TAdapterChoice Choice = AdapterDriving(C.Wanted);
  EXPECT_EQ(Choice.Adapter, C.Expected.Adapter);
  EXPECT_EQ(Choice.Monitor, C.Expected.Monitor);
  ASSERT_FALSE(World.Calls.empty());
  EXPECT_EQ(World.Calls.front(), Direct3DCreate9Call());
  for (const TFakeCall& Call : World.Calls) {
    if (Call.Name == "GetAdapterMonitor") {
      EXPECT_LT(Call.Args.at(0), C.AdapterMonitors.size());
    }
  }
  EXPECT_FALSE(World.Alive("Direct3D"));
}

INSTANTIATE_TEST_SUITE_P(Adapters, AdapterDrivingTest, testing::ValuesIn(kAdapterCases),
                         TCaseName());

TEST_F(FakeD3D9Test, WithoutDirect3DTheDefaultAdapterOfNoKnownMonitor) {
  World.CreateGivesNull = true;
  const TAdapterChoice Choice = AdapterDriving(Monitor(2));
  EXPECT_EQ(Choice.Adapter, 0u);
  EXPECT_EQ(Choice.Monitor, nullptr);
}

}  // namespace
