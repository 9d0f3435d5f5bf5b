// The forwarding d3d9.dll beside this test, loaded by its path afresh for
// each case with the environment it reads set first, and freed again, so
// that its process-wide counts start over.
#pragma once

#include <string>

#include <windows.h>
#include <d3d9.h>
#include <wrl/client.h>

#include "tests/e2e/fault_d3d9/utf8.h"

using Microsoft::WRL::ComPtr;

// A file beside the test executable.
std::wstring BesideTest(const std::wstring& Name);

// What the forwarding DLL reads; an empty value leaves the variable unset.
struct TFaultSettings {
  std::wstring Faults;        // CAROUSEL_D3D9_FAULTS
  std::wstring Runtime;       // CAROUSEL_D3D9_RUNTIME
  std::wstring Log;           // CAROUSEL_D3D9_LOG
  std::wstring Trigger = {};  // CAROUSEL_D3D9_TRIGGER
};

// Sets the environment the DLL reads: Settings, and DXVK's log kept out of
// the build folder.
void SetFaultEnvironment(const TFaultSettings& Settings);

class TFaultDll {
 public:
  explicit TFaultDll(const TFaultSettings& Settings);
  ~TFaultDll();
  TFaultDll(const TFaultDll&) = delete;
  TFaultDll& operator=(const TFaultDll&) = delete;

  // The DLL's own Direct3DCreate9, or null when it did not load.
  ComPtr<IDirect3D9> Direct3DCreate9() const;

 private:
  HMODULE FModule = nullptr;
  IDirect3D9*(WINAPI* FCreate)(UINT) = nullptr;
};
