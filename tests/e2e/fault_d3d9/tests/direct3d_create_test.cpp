// Direct3DCreate9 of the forwarding DLL: when it gives nothing, and what it
// says on stderr about a runtime it cannot load or a fault it does not know.
#include <ostream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/e2e/fault_d3d9/tests/fault_dll.h"
#include "tests/e2e/fault_d3d9/tests/test_device.h"
#include "tests/e2e/fault_d3d9/tests/test_files.h"
#include "tests/support/case_names.h"
#include "tests/support/test_window.h"

namespace {

using testing::HasSubstr;

// Asks twice to show that the refusal lasts, and that a call is logged even when it gives nothing.
TEST(Direct3DCreate9Test, NoDirect3DGivesNullWithoutLoadingTheRuntime) {
  TTempFile Log;
  TCapturedStderr Stderr;
  // A runtime that would be named on stderr, had it been looked for.
  TFaultDll Dll({L"no-direct3d", L"no_such_runtime.dll", Log.Path()});
  EXPECT_EQ(Dll.Direct3DCreate9(), nullptr);
  EXPECT_EQ(Dll.Direct3DCreate9(), nullptr);
  EXPECT_EQ(Stderr.Text(), "");
  EXPECT_EQ(Log.Lines(), (std::vector<std::string>{"Direct3DCreate9", "Direct3DCreate9"}));
}

// A runtime setting that cannot be used, with the text that must follow the DLL's own prefix in
// its message.
struct TUnloadableCase {
  const char* Name;
  std::wstring Runtime;  // CAROUSEL_D3D9_RUNTIME
  std::string Says;      // on stderr
};
using case_names::PrintTo;

class UnloadableRuntimeTest : public testing::TestWithParam<TUnloadableCase> {};

TEST_P(UnloadableRuntimeTest, Direct3DCreate9GivesNullAndSaysWhy) {
  const TUnloadableCase& Case = GetParam();
  TCapturedStderr Stderr;
  TFaultDll Dll({L"", Case.Runtime, L""});
  EXPECT_EQ(Dll.Direct3DCreate9(), nullptr);
  // A substring is enough, so a case may leave out the end of the message, as MissingPath does
  // with the error number.
  EXPECT_THAT(Stderr.Text(), HasSubstr("fault d3d9.dll: " + Case.Says));
}

// Gives a full path, which the DLL takes as it stands; a bare name would be looked for beside the
// DLL instead.
std::wstring SystemFile(const wchar_t* Name) {
  wchar_t Folder[MAX_PATH] = {};
  GetSystemDirectoryW(Folder, MAX_PATH);
  return std::wstring(Folder) + L"\\" + Name;
}

// The bare names resolve to the test's own folder, where "d3d9.dll" is the forwarding DLL and must
// be recognised as such. The last case needs a file that loads but lacks the export, and
// kernel32.dll is present on any Windows. Error 126 is the system's code for a module not found.
INSTANTIATE_TEST_SUITE_P(
    Runtimes, UnloadableRuntimeTest,
    testing::Values(TUnloadableCase{"MissingBesideTheDll", L"no_such_runtime.dll",
                                    "cannot load the Direct3D 9 runtime " +
                                        Utf8(BesideTest(L"no_such_runtime.dll")) + " (error 126)"},
                    TUnloadableCase{"MissingPath", L"C:\\no\\such\\d3d9.dll",
                                    "cannot load the Direct3D 9 runtime C:\\no\\such\\d3d9.dll"},
                    TUnloadableCase{"TheForwardingDllItself", L"d3d9.dll",
                                    Utf8(BesideTest(L"d3d9.dll")) + " is this forwarding DLL"},
                    TUnloadableCase{
                        "NoDirect3DCreate9", SystemFile(L"kernel32.dll"),
                        Utf8(SystemFile(L"kernel32.dll")) + " exports no Direct3DCreate9"}),
    TCaseName());

// Of the three entries "sparkle" is no name and "x" is no count, so both are reported. The valid
// count between them must survive, even though the bad entry after it has the same name.
TEST(Direct3DCreate9Test, UnknownFaultIsNamedAndTheOthersStillApply) {
  TCapturedStderr Stderr;
  TFaultDll Dll({L"sparkle, lose-at-present=1,lose-at-present=x", L"", L""});
  TTestWindow Window;
  // Declared after Dll and so released before it: the object's code lives in the DLL, which Dll's
  // destructor unloads.
  ComPtr<IDirect3D9> Direct3D = Dll.Direct3DCreate9();
  ASSERT_NE(Direct3D, nullptr);
  EXPECT_THAT(Stderr.Text(), HasSubstr("ignored \"sparkle\", which names no fault"));
  EXPECT_THAT(Stderr.Text(), HasSubstr("ignored \"lose-at-present=x\""));
  ComPtr<IDirect3DDevice9> Device;
  ASSERT_EQ(CreateWindowedDevice(*Direct3D.Get(), Window.Handle(), Device), D3D_OK);
  // This is the process's first Present, so the count of 1 matches and the loss is returned in
  // place of the runtime's answer.
  EXPECT_EQ(Device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
}

// The plan is the environment's at the first call, for the rest of the process.
TEST(Direct3DCreate9Test, FaultsAreReadOnTheFirstCall) {
  TFaultDll Dll({L"", L"", L""});
  // The DLL is already loaded here, with no faults set. The null that follows shows that loading
  // it read nothing.
  SetFaultEnvironment({L"no-direct3d", L"", L""});
  EXPECT_EQ(Dll.Direct3DCreate9(), nullptr);
  // Clearing the variable comes too late, as the first call has fixed the plan.
  SetFaultEnvironment({L"", L"", L""});
  EXPECT_EQ(Dll.Direct3DCreate9(), nullptr);
}

}  // namespace
