// The runtimes the forwarding DLL is tested over, and the 640 x 480 devices
// the cases make through it on a test window.
#pragma once

#include <ostream>
#include <string>

#include <windows.h>
#include <d3d9.h>
#include <wrl/client.h>

#include "tests/support/case_names.h"

using Microsoft::WRL::ComPtr;

struct TRuntime {
  const char* Name;
  const wchar_t* Setting;  // CAROUSEL_D3D9_RUNTIME; empty for Wine's own
};
using case_names::PrintTo;

inline constexpr TRuntime kWineRuntime{"Wine", L""};
// Copied in beside the forwarding DLL when the build has DXVK at hand.
inline constexpr TRuntime kDxvkRuntime{"Dxvk", L"dxvk_d3d9.dll"};

// False when the runtime's DLL is not beside the test.
bool AtHand(const TRuntime& Runtime);

// The runtime's own Direct3D, loaded past the forwarding DLL.
ComPtr<IDirect3D9> RuntimesOwnDirect3D(const TRuntime& Runtime);

D3DPRESENT_PARAMETERS WindowedParameters(HWND Window);
D3DPRESENT_PARAMETERS FullScreenParameters(HWND Window);

// A windowed 640 x 480 device on Window, with a lockable back buffer.
HRESULT CreateWindowedDevice(IDirect3D9& Direct3D, HWND Window, ComPtr<IDirect3DDevice9>& Device);

// Whether the runtime's own swap chain behind Device is windowed.
bool SwapChainWindowed(IDirect3DDevice9& Device);

// "0x" and eight hex digits, as the call log writes results.
std::string Hex(HRESULT Result);
