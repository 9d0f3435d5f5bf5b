// Which file CAROUSEL_D3D9_RUNTIME names.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/fault_d3d9/runtime_path.h"
#include "tests/support/case_names.h"

namespace {

// Path is compared as text, so slashes and letter case must match exactly.
struct TPathCase {
  const char* Name;
  const wchar_t* Setting;
  const wchar_t* OwnFolder;  // the forwarding DLL's
  const wchar_t* Path;
};
using case_names::PrintTo;

class RuntimePathTest : public testing::TestWithParam<TPathCase> {};

// The system folder is passed in, so the result does not depend on the machine. It counts only for
// an empty setting. A bare name is joined to OwnFolder with one backslash, whether or not the
// folder ends in one. A setting with a slash, a backslash or a drive comes back unchanged, even
// "C:d3d9.dll".
TEST_P(RuntimePathTest, SettingNamesTheFile) {
  const TPathCase& Case = GetParam();
  EXPECT_EQ(RuntimePath(Case.Setting, Case.OwnFolder, L"C:\\windows\\system32"), Case.Path);
}

// clang-format off
const TPathCase kPaths[] = {
  {"UnsetIsTheSystemsOwn", L"",                   L"C:\\run",   L"C:\\windows\\system32\\d3d9.dll"},
  {"BareNameBesideTheDll", L"dxvk_d3d9.dll",      L"C:\\run",   L"C:\\run\\dxvk_d3d9.dll"},
  {"FolderEndingInASlash", L"dxvk_d3d9.dll",      L"C:\\run\\", L"C:\\run\\dxvk_d3d9.dll"},
  {"FullPath",             L"D:\\dxvk\\d3d9.dll", L"C:\\run",   L"D:\\dxvk\\d3d9.dll"},
  {"PathWithSlashes",      L"Z:/opt/d3d9.dll",    L"C:\\run",   L"Z:/opt/d3d9.dll"},
  {"RelativePathAsGiven",  L"..\\d3d9.dll",       L"C:\\run",   L"..\\d3d9.dll"},
  {"DriveRelativeAsGiven", L"C:d3d9.dll",         L"C:\\run",   L"C:d3d9.dll"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Settings, RuntimePathTest, testing::ValuesIn(kPaths), TCaseName());

}  // namespace
