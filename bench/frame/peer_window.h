// What the Windows benchmarks share with our program's first frame: a window
// of the form's size (the frame benchmark's too) and, for the start-up
// peers, the same full-screen present parameters.
#pragma once

#include <windows.h>
#include <d3d9.h>
#include <wrl/client.h>

#include "gfx/present_parameters.h"

inline HWND MakeWindow() {
  WNDCLASSEXW Class{};
  Class.cbSize = sizeof Class;
  Class.lpfnWndProc = DefWindowProcW;
  Class.hInstance = GetModuleHandleW(nullptr);
  Class.lpszClassName = L"BenchWindow";
  RegisterClassExW(&Class);
  return CreateWindowExW(0, L"BenchWindow", L"bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 319,
                         200, nullptr, nullptr, Class.hInstance, nullptr);
}

// The program's full-screen parameters at 640 x 480, in the format it ends
// up with: it asks for A8R8G8B8 first, which the runtimes refuse as a display
// format (Wine's and DXVK's alike), and takes X8R8G8B8 then.
inline D3DPRESENT_PARAMETERS FullScreen640x480() {
  return PresentParameters(640, 480, D3DFMT_X8R8G8B8, TDisplayMode::FullScreen);
}

// That device on the default adapter, as the program creates it; null when
// the runtime refuses it.
inline Microsoft::WRL::ComPtr<IDirect3DDevice9> CreateFullScreenDevice(IDirect3D9& D3D,
                                                                       HWND Window) {
  D3DPRESENT_PARAMETERS Parameters = FullScreen640x480();
  // Not "Device": the frame benchmark includes this beside the program's global.
  Microsoft::WRL::ComPtr<IDirect3DDevice9> Created;
  if (D3D.CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, Window,
                       D3DCREATE_SOFTWARE_VERTEXPROCESSING, &Parameters,
                       Created.ReleaseAndGetAddressOf()) < 0)
    return nullptr;
  return Created;
}
