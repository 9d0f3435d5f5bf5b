#include "platform/forms/program_icon.h"

namespace {

constexpr WORD kIconGroupType = 14;       // RT_GROUP_ICON
constexpr WORD kApplicationIcon = 32512;  // IDI_APPLICATION, the system's

// The group's picture nearest the size, scaled to it where none has it.
HICON LoadIconAt(HMODULE Module, LPCWSTR Group, int WidthMetric, int HeightMetric) {
  return static_cast<HICON>(LoadImageW(Module, Group, IMAGE_ICON, GetSystemMetrics(WidthMetric),
                                       GetSystemMetrics(HeightMetric), LR_DEFAULTCOLOR));
}

// Loads while the enumeration runs: a group's name is valid only then.
BOOL CALLBACK LoadFirstGroup(HMODULE Module, LPCWSTR, LPWSTR Group, LONG_PTR Param) {
  auto& Icons = *reinterpret_cast<TProgramIcons*>(Param);
  Icons.Large = LoadIconAt(Module, Group, SM_CXICON, SM_CYICON);
  if (Icons.Large) Icons.Small = LoadIconAt(Module, Group, SM_CXSMICON, SM_CYSMICON);
  return FALSE;  // the first group alone
}

}  // namespace

TProgramIcons LoadProgramIcons(HMODULE Module) {
  TProgramIcons Icons{nullptr, nullptr};
  EnumResourceNamesW(Module, MAKEINTRESOURCEW(kIconGroupType), &LoadFirstGroup,
                     reinterpret_cast<LONG_PTR>(&Icons));
  if (!Icons.Large) Icons.Large = LoadIconW(nullptr, MAKEINTRESOURCEW(kApplicationIcon));
  return Icons;
}
