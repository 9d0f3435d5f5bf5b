/*
 * Turns the setting and two folders into one path, without touching the disk.
 */
#include "tests/e2e/fault_d3d9/runtime_path.h"

namespace {

// A colon counts too: "C:d3d9.dll" is a path, not a bare name.
bool IsBareName(const std::wstring& Name) {
  return Name.find_first_of(L"\\/:") == std::wstring::npos;
}

// An empty folder gives the name alone, without a leading backslash.
std::wstring InFolder(const std::wstring& Folder, const std::wstring& Name) {
  if (Folder.empty() || Folder.back() == L'\\' || Folder.back() == L'/') return Folder + Name;
  return Folder + L"\\" + Name;
}

}  // namespace

std::wstring RuntimePath(const std::wstring& Setting, const std::wstring& OwnFolder,
                         const std::wstring& SystemFolder) {
  if (Setting.empty()) return InFolder(SystemFolder, L"d3d9.dll");
  if (IsBareName(Setting)) return InFolder(OwnFolder, Setting);
  return Setting;
}
