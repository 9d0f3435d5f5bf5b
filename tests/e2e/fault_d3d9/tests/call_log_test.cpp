// The call log's lines, word for word, as the end-to-end tests read them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/fault_d3d9/tests/fault_dll.h"
#include "tests/e2e/fault_d3d9/tests/test_device.h"
#include "tests/e2e/fault_d3d9/tests/test_files.h"
#include "tests/support/test_window.h"

namespace {

// Runs one loss from start to recovery and compares the whole log, so a missing, extra or
// reordered line fails it.
TEST(CallLogTest, LinesOfALossAndARefusedFullScreen) {
  TTempFile Log;
  {
    // The inner scope ends before the log is read, so that the device's release is in it. Locals
    // go in reverse order: the device first, the DLL last.
    TFaultDll Dll({L"lose-at-present=2,refuse-fullscreen-reset", L"", Log.Path()});
    TTestWindow Window;
    ComPtr<IDirect3D9> Direct3D = Dll.Direct3DCreate9();
    ASSERT_NE(Direct3D, nullptr);
    ComPtr<IDirect3DDevice9> Device;
    ASSERT_EQ(CreateWindowedDevice(*Direct3D.Get(), Window.Handle(), Device), D3D_OK);
    D3DPRESENT_PARAMETERS FullScreen = FullScreenParameters(Window.Handle());
    D3DPRESENT_PARAMETERS Windowed = WindowedParameters(Window.Handle());
    Device->Present(nullptr, nullptr, nullptr, nullptr);
    Device->Present(nullptr, nullptr, nullptr, nullptr);
    // Asked twice because the answers differ: first D3DERR_DEVICELOST (0x88760868), then
    // D3DERR_DEVICENOTRESET (0x88760869).
    Device->TestCooperativeLevel();
    Device->TestCooperativeLevel();
    // Refused with D3DERR_INVALIDCALL (0x8876086C); the windowed Reset after it must still
    // succeed.
    Device->Reset(&FullScreen);
    Device->Reset(&Windowed);
    Device->Present(nullptr, nullptr, nullptr, nullptr);
  }
  EXPECT_EQ(Log.Lines(), (std::vector<std::string>{
                             "Direct3DCreate9",
                             "CreateDevice windowed=1 -> 0x00000000",
                             "Present -> 0x00000000",
                             "Present -> 0x88760868",
                             "TestCooperativeLevel -> 0x88760868",
                             "TestCooperativeLevel -> 0x88760869",
                             "Reset windowed=0 -> 0x8876086C",
                             "Reset windowed=1 -> 0x00000000",
                             "Present -> 0x00000000",
                             "Release device",
                         }));
}

TEST(CallLogTest, ReleaseDeviceOnlyWhenTheLastReferenceGoes) {
  TTempFile Log;
  TFaultDll Dll({L"", L"", Log.Path()});
  TTestWindow Window;
  ComPtr<IDirect3D9> Direct3D = Dll.Direct3DCreate9();
  ASSERT_NE(Direct3D, nullptr);
  ComPtr<IDirect3DDevice9> Device;
  ASSERT_EQ(CreateWindowedDevice(*Direct3D.Get(), Window.Handle(), Device), D3D_OK);
  // The count is now 2, so clearing Device below must leave CreateDevice's line the last one.
  ComPtr<IDirect3DDevice9> Second = Device;
  Device = nullptr;
  // Read while the DLL is still in use, so a line has to reach the file without waiting for the
  // log to be closed.
  EXPECT_EQ(Log.Lines().back(), "CreateDevice windowed=1 -> 0x00000000");
  Second = nullptr;
  EXPECT_EQ(Log.Lines().back(), "Release device");
}

TEST(CallLogTest, RefusedCreateDeviceIsLoggedWithItsMode) {
  TTempFile Log;
  TFaultDll Dll({L"refuse-create-device=1", L"", Log.Path()});
  TTestWindow Window;
  ComPtr<IDirect3D9> Direct3D = Dll.Direct3DCreate9();
  ASSERT_NE(Direct3D, nullptr);
  D3DPRESENT_PARAMETERS FullScreen = FullScreenParameters(Window.Handle());
  // A non-null value that is never followed, there to show that a refused call writes null over
  // it.
  IDirect3DDevice9* Device = reinterpret_cast<IDirect3DDevice9*>(1);
  EXPECT_EQ(Direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, Window.Handle(),
                                   D3DCREATE_SOFTWARE_VERTEXPROCESSING, &FullScreen, &Device),
            D3DERR_NOTAVAILABLE);
  EXPECT_EQ(Device, nullptr);
  // 0x8876086A is D3DERR_NOTAVAILABLE, the result checked above.
  EXPECT_EQ(Log.Lines().back(), "CreateDevice windowed=0 -> 0x8876086A");
}

TEST(CallLogTest, LogThatCannotBeOpenedIsReportedOnce) {
  // Captured before the DLL is set up, so that a report made at any point after that is caught.
  TCapturedStderr Stderr;
  TFaultDll Dll({L"no-direct3d", L"", L"C:\\no\\such\\folder\\calls.log"});
  EXPECT_EQ(Dll.Direct3DCreate9(), nullptr);
  // The second call gives the report a chance to appear again.
  EXPECT_EQ(Dll.Direct3DCreate9(), nullptr);
  const std::string Said = Stderr.Text();
  const std::string Report = "cannot open the call log C:\\no\\such\\folder\\calls.log";
  EXPECT_NE(Said.find(Report), std::string::npos) << Said;
  // First and last match at the same place mean one report. With no match both would be npos and
  // equal, so the check before this one is needed.
  EXPECT_EQ(Said.find(Report), Said.rfind(Report)) << Said;
}

}  // namespace
