// The Direct3D 9 runtime under test, loaded by its own path (see
// runtime_path.h) and kept loaded for the rest of the process, as the objects
// it makes may outlive the forwarding DLL's own.
#pragma once

#include <string>

#include <windows.h>
#include <d3d9.h>

using TDirect3DCreate9 = IDirect3D9*(WINAPI*)(UINT SdkVersion);

struct TRealRuntime {
  TDirect3DCreate9 Create = nullptr;
  std::string Problem;  // why there is no Create
};

// Setting is CAROUSEL_D3D9_RUNTIME's value.
TRealRuntime LoadRealRuntime(const std::wstring& Setting);
