/*
 * Gives each case a forwarding DLL in its initial state. The environment is set before the load,
 * as the DLL reads it at its first Direct3DCreate9, and unloading discards the counts and the
 * plan, so cases cannot affect one another.
 */
#include "tests/e2e/fault_d3d9/tests/fault_dll.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/com/com_adopt.h"

namespace {

const wchar_t kDllName[] = L"d3d9.dll";

// An empty value removes the variable, so that nothing is left over from an earlier case.
void SetOrClear(const wchar_t* Name, const std::wstring& Value) {
  SetEnvironmentVariableW(Name, Value.empty() ? nullptr : Value.c_str());
}

}  // namespace

std::wstring BesideTest(const std::wstring& Name) {
  std::vector<wchar_t> Path(32768);
  const DWORD Length = GetModuleFileNameW(nullptr, Path.data(), 32768);
  std::wstring Folder(Path.data(), Length);
  // Keeps the separator, so a name can be appended directly.
  Folder.resize(Folder.find_last_of(L"\\/") + 1);
  return Folder + Name;
}

void SetFaultEnvironment(const TFaultSettings& Settings) {
  SetOrClear(L"CAROUSEL_D3D9_FAULTS", Settings.Faults);
  SetOrClear(L"CAROUSEL_D3D9_RUNTIME", Settings.Runtime);
  SetOrClear(L"CAROUSEL_D3D9_LOG", Settings.Log);
  SetOrClear(L"CAROUSEL_D3D9_TRIGGER", Settings.Trigger);
  // Keeps DXVK, when it is the runtime, from writing log files.
  SetEnvironmentVariableW(L"DXVK_LOG_PATH", L"none");
}

TFaultDll::TFaultDll(const TFaultSettings& Settings) {
  SetFaultEnvironment(Settings);
  // The full path matters: a bare d3d9.dll could give the system's.
  FModule = LoadLibraryW(BesideTest(kDllName).c_str());
  if (!FModule) {
    ADD_FAILURE() << "the forwarding DLL did not load (error " << GetLastError() << ")";
    return;
  }
  // By way of the plain function type that any function pointer converts to.
  FCreate = reinterpret_cast<IDirect3D9*(WINAPI*)(UINT)>(
      reinterpret_cast<void (*)()>(GetProcAddress(FModule, "Direct3DCreate9")));
  if (!FCreate) ADD_FAILURE() << "the forwarding DLL exports no Direct3DCreate9";
}

// Whatever the case made through the DLL is gone by now, so it unloads.
TFaultDll::~TFaultDll() {
  if (!FModule) return;
  FreeLibrary(FModule);
  // Asked by full path too, since a real runtime of the same file name may still be loaded.
  EXPECT_EQ(GetModuleHandleW(BesideTest(kDllName).c_str()), nullptr)
      << "the forwarding DLL stayed loaded: the next case would not start afresh";
}

ComPtr<IDirect3D9> TFaultDll::Direct3DCreate9() const {
  if (!FCreate) return nullptr;
  return Adopt(FCreate(D3D_SDK_VERSION));
}
