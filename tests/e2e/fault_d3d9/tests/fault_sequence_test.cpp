// The faults of CAROUSEL_D3D9_FAULTS on a windowed device through the
// forwarding DLL, over each runtime: what every call of a sequence returns,
// what the log says of it, and whether a Reset reached the runtime.
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/fault_d3d9/tests/fault_dll.h"
#include "tests/e2e/fault_d3d9/tests/test_device.h"
#include "tests/e2e/fault_d3d9/tests/test_files.h"
#include "tests/support/case_names.h"
#include "tests/support/test_window.h"

namespace {

// The steps a case can be made of. A new one needs its action in Run and its lines in LogLines,
// and a place in the test's Remakes if it can change the swap chain's mode.
enum class TCall {
  Present,
  TestCooperativeLevel,
  ResetWindowed,
  ResetFullScreen,
  NewDevice,            // the device released and another, windowed one made
  NewFullScreenDevice,  // likewise full screen: only where a fault refuses it unseen
  PullTrigger,          // the trigger file made: no call, nothing logged
};

// Result is compared exactly, not just as success or failure. For PullTrigger it only tells
// whether the file could be made.
struct TStep {
  TCall Call;
  HRESULT Result;
};

// The steps run in order on one load of the DLL, so counts carry over from step to step and from
// device to device. The device made before the first step counts too: with refuse-create-device=2
// the first NewDevice is already the second creation and is refused.
struct TFaultCase {
  const char* Name;
  const wchar_t* Faults;
  std::vector<TStep> Steps;
};
using case_names::PrintTo;

// Short names that keep the rows of the table readable.
constexpr TCall Present = TCall::Present, Tcl = TCall::TestCooperativeLevel,
                ResetWindowed = TCall::ResetWindowed, ResetFullScreen = TCall::ResetFullScreen,
                NewDevice = TCall::NewDevice, NewFullScreenDevice = TCall::NewFullScreenDevice,
                PullTrigger = TCall::PullTrigger;
// Lost means that the device cannot be reset yet, NotReset that it is waiting for a Reset. In
// LoseAtPresent3 the third Present gives Lost, the first Tcl after it Lost, the next one NotReset,
// and after ResetWindowed Tcl gives Ok again.
constexpr HRESULT Ok = D3D_OK, Lost = D3DERR_DEVICELOST, NotReset = D3DERR_DEVICENOTRESET,
                  Invalid = D3DERR_INVALIDCALL, DriverError = D3DERR_DRIVERINTERNALERROR,
                  NotAvailable = D3DERR_NOTAVAILABLE;

// Each case starts on a windowed device made by the process's first CreateDevice.
// clang-format off
const TFaultCase kCases[] = {
  {"NoFaults", L"",
   {{Present, Ok}, {Tcl, Ok}, {ResetFullScreen, Ok}, {Present, Ok}, {ResetWindowed, Ok},
    {Present, Ok}, {NewDevice, Ok}, {Present, Ok}}},
  {"LoseAtPresent3", L"lose-at-present=3",
   {{Present, Ok}, {Present, Ok}, {Present, Lost}, {Present, Lost}, {Tcl, Lost}, {Tcl, NotReset},
    {Present, Lost}, {ResetWindowed, Ok}, {Tcl, Ok}, {Present, Ok}, {Present, Ok}}},
  {"LoseAtPresentCountsEveryDevice", L"lose-at-present=3",
   {{Present, Ok}, {NewDevice, Ok}, {Present, Ok}, {Present, Lost}, {Tcl, Lost}}},
  {"LossEndsOnlyWithASuccessfulReset", L"lose-at-present=1",
   {{Present, Lost}, {ResetWindowed, Ok}, {Present, Ok}}},
  {"RefuseFullScreenReset", L"refuse-fullscreen-reset",
   {{Present, Ok}, {ResetFullScreen, Invalid}, {Tcl, NotReset}, {Present, Lost},
    {ResetFullScreen, Invalid}, {Tcl, NotReset}, {ResetWindowed, Ok}, {Tcl, Ok}, {Present, Ok}}},
  {"LostThenFullScreenRefused", L"lose-at-present=1,refuse-fullscreen-reset",
   {{Present, Lost}, {Tcl, Lost}, {Tcl, NotReset}, {ResetFullScreen, Invalid}, {Tcl, NotReset},
    {ResetWindowed, Ok}, {Present, Ok}}},
  {"DriverErrorFromPresent2", L"driver-error-from-present=2",
   {{Present, Ok}, {Present, DriverError}, {Tcl, DriverError}, {ResetWindowed, DriverError},
    {Present, DriverError}, {NewDevice, Ok}, {Present, Ok}, {Tcl, Ok}, {Present, Ok}}},
  {"RefuseCreateDevice2", L"refuse-create-device=2",
   {{Present, Ok}, {NewDevice, NotAvailable}, {NewDevice, NotAvailable}}},
  {"DriverErrorThenNoNewDevice", L"driver-error-from-present=1,refuse-create-device=2",
   {{Present, DriverError}, {NewDevice, NotAvailable}}},
  {"RefuseFullScreenCreateDevice2", L"refuse-fullscreen-create-device=2",
   {{Present, Ok}, {NewFullScreenDevice, NotAvailable}, {NewDevice, Ok}, {Present, Ok},
    {NewFullScreenDevice, NotAvailable}}},
  // Once a process: the file is still there for the new device.
  {"DriverErrorOnTrigger", L"driver-error-on-trigger",
   {{Present, Ok}, {Present, Ok}, {PullTrigger, Ok}, {Present, DriverError}, {Tcl, DriverError},
    {NewDevice, Ok}, {Present, Ok}}},
  // The default adapter is not the one refused.
  {"RefuseAnotherAdapter", L"refuse-adapter=1",
   {{Present, Ok}, {NewDevice, Ok}, {Present, Ok}}},
  {"TriggerWithoutItsFault", L"",
   {{PullTrigger, Ok}, {Present, Ok}}},
};
// clang-format on

// What the log says of a step; NewDevice also releases the device there was.
std::vector<std::string> LogLines(TStep Step, bool HadDevice) {
  // Written through Hex to match the log's own form: a lost Present becomes "Present ->
  // 0x88760868".
  const std::string Result = " -> " + Hex(Step.Result);
  switch (Step.Call) {
    case TCall::Present: return {"Present" + Result};
    case TCall::TestCooperativeLevel: return {"TestCooperativeLevel" + Result};
    case TCall::ResetWindowed: return {"Reset windowed=1" + Result};
    case TCall::ResetFullScreen: return {"Reset windowed=0" + Result};
    case TCall::NewDevice:
    case TCall::NewFullScreenDevice: {
      const std::string Made =
          Step.Call == TCall::NewDevice ? "CreateDevice windowed=1" : "CreateDevice windowed=0";
      // Run lets go of the old device before it asks for the new one, hence this order. After a
      // refused creation there is no device left, so the second NewDevice of RefuseCreateDevice2
      // logs the CreateDevice line alone.
      if (HadDevice) return {"Release device", Made + Result};
      return {Made + Result};
    }
    case TCall::PullTrigger: return {};
  }
  return {};
}

// Each runtime is paired with each case, and every pair gets a fixture of its own, so no device,
// log or trigger file passes from one to the next.
class FaultSequenceTest : public testing::TestWithParam<std::tuple<TRuntime, TFaultCase>> {
 protected:
  // Carries out one step and hands back its plain result for the test to judge. The steps that
  // work without a device come first, so that the check for a missing one covers just the calls
  // made on it.
  HRESULT Run(TCall Call) {
    if (Call == TCall::PullTrigger) {
      // CREATE_NEW fails when the file exists, so a leftover trigger or a second pull shows up as
      // E_FAIL instead of passing unnoticed.
      const HANDLE File = CreateFileW(Trigger().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
      if (File == INVALID_HANDLE_VALUE) return E_FAIL;
      CloseHandle(File);
      return D3D_OK;
    }
    if (Call == TCall::NewDevice) {
      // Released before the creation, so the log has the release first and the window never serves
      // two devices at once. If the creation is refused, Device stays null.
      Device = nullptr;
      return CreateWindowedDevice(*Direct3D.Get(), Window.Handle(), Device);
    }
    if (Call == TCall::NewFullScreenDevice) {
      Device = nullptr;
      D3DPRESENT_PARAMETERS FullScreen = FullScreenParameters(Window.Handle());
      return Direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, Window.Handle(),
                                    D3DCREATE_SOFTWARE_VERTEXPROCESSING, &FullScreen,
                                    Device.ReleaseAndGetAddressOf());
    }
    // Reached when a case goes on to use a device after its creation was refused. ASSERT macros
    // cannot be used in a function that returns a value, so the failure is added by hand.
    if (!Device) {
      ADD_FAILURE() << "no device for the step";
      return E_FAIL;
    }
    // Built anew for each call, because Reset may write back into the structure it is given.
    D3DPRESENT_PARAMETERS Windowed = WindowedParameters(Window.Handle());
    D3DPRESENT_PARAMETERS FullScreen = FullScreenParameters(Window.Handle());
    switch (Call) {
      case TCall::Present: return Device->Present(nullptr, nullptr, nullptr, nullptr);
      case TCall::TestCooperativeLevel: return Device->TestCooperativeLevel();
      case TCall::ResetWindowed: return Device->Reset(&Windowed);
      case TCall::ResetFullScreen: return Device->Reset(&FullScreen);
      case TCall::NewDevice:
      case TCall::NewFullScreenDevice:
      case TCall::PullTrigger: break;
    }
    return E_FAIL;
  }

  // Derived from the log's path, so it needs no temporary name of its own.
  std::wstring Trigger() const { return Log.Path() + L".trigger"; }
  // Runs before the members are destroyed, so the path can still be read from Log. In cases that
  // never pulled the trigger the deletion fails, and its result is ignored.
  void TearDown() override { DeleteFileW(Trigger().c_str()); }

  // Released in this order from the bottom: the objects, the window, the DLL.
  TTempFile Log;
  // Optional because the DLL can only be loaded once the test knows the case's settings and has
  // found the runtime.
  std::optional<TFaultDll> Dll;
  TTestWindow Window;
  ComPtr<IDirect3D9> Direct3D;
  ComPtr<IDirect3DDevice9> Device;
};

// Builds the expected log alongside the steps and compares it as a whole at the end, so an extra,
// missing or misplaced line fails as well.
TEST_P(FaultSequenceTest, EachCallGivesItsResultAndIsLogged) {
  const auto& [Runtime, Case] = GetParam();
  if (!AtHand(Runtime)) {
    GTEST_SKIP() << "no " << Runtime.Name << " runtime beside the test";
  }
  Dll.emplace(TFaultSettings{Case.Faults, Runtime.Setting, Log.Path(), Trigger()});
  Direct3D = Dll->Direct3DCreate9();
  ASSERT_NE(Direct3D, nullptr);
  ASSERT_EQ(CreateWindowedDevice(*Direct3D.Get(), Window.Handle(), Device), D3D_OK);

  // The lines already caused by the two calls above.
  std::vector<std::string> Expected{"Direct3DCreate9", "CreateDevice windowed=1 -> 0x00000000"};
  // The last Reset or new device that succeeded decides the swap chain's
  // mode; one that a fault refused must not have reached the runtime.
  bool Windowed = true;
  for (std::size_t I = 0; I < Case.Steps.size(); ++I) {
    const TStep Step = Case.Steps[I];
    SCOPED_TRACE("step " + std::to_string(I + 1));
    // Asked before Run, which may release the device and so change the answer.
    const std::vector<std::string> Lines = LogLines(Step, Device != nullptr);
    Expected.insert(Expected.end(), Lines.begin(), Lines.end());
    const HRESULT Result = Run(Step.Call);
    EXPECT_EQ(Hex(Result), Hex(Step.Result));
    const bool Remakes = Step.Call == TCall::ResetWindowed || Step.Call == TCall::ResetFullScreen ||
                         Step.Call == TCall::NewDevice || Step.Call == TCall::NewFullScreenDevice;
    // Follows what really succeeded, not what was asked for. In RefuseFullScreenReset the
    // full-screen Reset gives Invalid, so Windowed stays true; had the call reached the runtime,
    // the chain would now be full screen and the check below would fail.
    if (Remakes && SUCCEEDED(Result))
      Windowed = Step.Call != TCall::ResetFullScreen && Step.Call != TCall::NewFullScreenDevice;
    if (Device) {
      EXPECT_EQ(SwapChainWindowed(*Device.Get()), Windowed);
    }
  }
  // The last release belongs to the log too, so the objects are let go before the log is read.
  if (Device) Expected.push_back("Release device");
  Device = nullptr;
  Direct3D = nullptr;
  EXPECT_EQ(Log.Lines(), Expected);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultSequenceTest,
                         testing::Combine(testing::Values(kWineRuntime, kDxvkRuntime),
                                          testing::ValuesIn(kCases)),
                         [](const auto& Info) {
                           // Puts the runtime after the case, as in LoseAtPresent3_Dxvk, since
                           // test names must be unique within the suite.
                           return std::string(std::get<1>(Info.param).Name) + "_" +
                                  std::get<0>(Info.param).Name;
                         });

}  // namespace
