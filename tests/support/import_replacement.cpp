/*
 * Points one named import of the running executable at another function by overwriting its entry
 * in the import address table. The constructor finds the entry through the module's in-memory PE
 * headers, keeps its old value and writes the new one; the destructor writes the old value back.
 * If no entry matches, the slot stays null and neither writes.
 */
#include "tests/support/import_replacement.h"

#include <cstring>

namespace {

template <class T>
T* At(HMODULE Module, DWORD Offset) {
  return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(Module) + Offset);
}

void** ImportSlot(const char* DllName, const char* Function) {
  const HMODULE Module = GetModuleHandleW(nullptr);
  const auto* Dos = At<IMAGE_DOS_HEADER>(Module, 0);
  const auto* Nt = At<IMAGE_NT_HEADERS>(Module, static_cast<DWORD>(Dos->e_lfanew));
  const IMAGE_DATA_DIRECTORY& Imports =
      Nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (Imports.VirtualAddress == 0) return nullptr;
  for (auto* Dll = At<IMAGE_IMPORT_DESCRIPTOR>(Module, Imports.VirtualAddress); Dll->Name != 0;
       ++Dll) {
    if (_stricmp(At<char>(Module, Dll->Name), DllName) != 0) continue;
    // The two tables run in parallel: the loader has filled the second with addresses, so names
    // can be read only through the first, and both pointers must advance together.
    auto* Name = At<IMAGE_THUNK_DATA>(Module, Dll->OriginalFirstThunk);
    auto* Slot = At<IMAGE_THUNK_DATA>(Module, Dll->FirstThunk);
    for (; Name->u1.AddressOfData != 0; ++Name, ++Slot) {
      if (IMAGE_SNAP_BY_ORDINAL(Name->u1.Ordinal)) continue;
      const auto* ByName =
          At<IMAGE_IMPORT_BY_NAME>(Module, static_cast<DWORD>(Name->u1.AddressOfData));
      if (std::strcmp(reinterpret_cast<const char*>(ByName->Name), Function) == 0)
        return reinterpret_cast<void**>(&Slot->u1.Function);
    }
  }
  return nullptr;
}

void Write(void** Slot, void* Function) {
  DWORD Protection = 0;
  VirtualProtect(Slot, sizeof(*Slot), PAGE_READWRITE, &Protection);
  *Slot = Function;
  // VirtualProtect fails without somewhere to store the previous protection, so Protection serves
  // as both input and output here.
  VirtualProtect(Slot, sizeof(*Slot), Protection, &Protection);
}

}  // namespace

TImportReplacement::TImportReplacement(const char* Dll, const char* Function, void* Replacement)
    : FSlot(ImportSlot(Dll, Function)) {
  if (!FSlot) return;
  FOriginal = *FSlot;
  Write(FSlot, Replacement);
}

TImportReplacement::~TImportReplacement() {
  if (FSlot) Write(FSlot, FOriginal);
}
