#include "tests/platform/text/windows_utf8_rules.h"

#include <cstring>

namespace {

using TMultiByteToWideChar = int(WINAPI*)(UINT, DWORD, LPCCH, int, LPWSTR, int);

TMultiByteToWideChar GSystems = nullptr;

int WINAPI StrictMultiByteToWideChar(UINT CodePage, DWORD Flags, LPCCH Bytes, int Size, LPWSTR Wide,
                                     int Length) {
  if (CodePage == CP_UTF8 && (Flags & ~static_cast<DWORD>(MB_ERR_INVALID_CHARS)) != 0) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  return GSystems(CodePage, Flags, Bytes, Size, Wide, Length);
}

template <class T>
T* At(HMODULE Module, DWORD Offset) {
  return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(Module) + Offset);
}

// The executable's import address table entry of kernel32's MultiByteToWideChar.
void** ImportSlot() {
  const HMODULE Module = GetModuleHandleW(nullptr);
  const auto* Dos = At<IMAGE_DOS_HEADER>(Module, 0);
  const auto* Nt = At<IMAGE_NT_HEADERS>(Module, static_cast<DWORD>(Dos->e_lfanew));
  const IMAGE_DATA_DIRECTORY& Imports =
      Nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (Imports.VirtualAddress == 0) return nullptr;
  for (auto* Dll = At<IMAGE_IMPORT_DESCRIPTOR>(Module, Imports.VirtualAddress); Dll->Name != 0;
       ++Dll) {
    if (_stricmp(At<char>(Module, Dll->Name), "kernel32.dll") != 0) continue;
    auto* Name = At<IMAGE_THUNK_DATA>(Module, Dll->OriginalFirstThunk);
    auto* Slot = At<IMAGE_THUNK_DATA>(Module, Dll->FirstThunk);
    for (; Name->u1.AddressOfData != 0; ++Name, ++Slot) {
      if (IMAGE_SNAP_BY_ORDINAL(Name->u1.Ordinal)) continue;
      const auto* ByName =
          At<IMAGE_IMPORT_BY_NAME>(Module, static_cast<DWORD>(Name->u1.AddressOfData));
      if (std::strcmp(reinterpret_cast<const char*>(ByName->Name), "MultiByteToWideChar") == 0)
        return reinterpret_cast<void**>(&Slot->u1.Function);
    }
  }
  return nullptr;
}

void Write(void** Slot, void* Function) {
  DWORD Protection = 0;
  VirtualProtect(Slot, sizeof(*Slot), PAGE_READWRITE, &Protection);
  *Slot = Function;
  VirtualProtect(Slot, sizeof(*Slot), Protection, &Protection);
}

}  // namespace

TWindowsUtf8Rules::TWindowsUtf8Rules() : FSlot(ImportSlot()) {
  if (!FSlot) return;
  FSystems = *FSlot;
  GSystems = reinterpret_cast<TMultiByteToWideChar>(FSystems);
  Write(FSlot, reinterpret_cast<void*>(&StrictMultiByteToWideChar));
}

TWindowsUtf8Rules::~TWindowsUtf8Rules() {
  if (FSlot) Write(FSlot, FSystems);
}
