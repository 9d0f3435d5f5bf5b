// The least a program can do to show a first frame the way ours does: a
// window, the same full-screen Direct3D 9 device (640 x 480, X8R8G8B8,
// software vertex processing, one discarded back buffer), one clear and one
// present. Prints the milliseconds from process start to that present.
#include <windows.h>
#include <d3d9.h>
#include <wrl/client.h>

#include <cstdio>

#include "bench/frame/clock.h"
#include "bench/series.h"

using Microsoft::WRL::ComPtr;

namespace {

HWND MakeWindow() {
  WNDCLASSEXW Class{};
  Class.cbSize = sizeof Class;
  Class.lpfnWndProc = DefWindowProcW;
  Class.hInstance = GetModuleHandleW(nullptr);
  Class.lpszClassName = L"StartupPeer";
  RegisterClassExW(&Class);
  return CreateWindowExW(0, L"StartupPeer", L"peer", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 319,
                         200, nullptr, nullptr, Class.hInstance, nullptr);
}

D3DPRESENT_PARAMETERS FullScreen640x480() {
  D3DPRESENT_PARAMETERS Parameters{};
  Parameters.BackBufferWidth = 640;
  Parameters.BackBufferHeight = 480;
  Parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
  Parameters.BackBufferCount = 1;
  Parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
  Parameters.Windowed = FALSE;
  Parameters.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  return Parameters;
}

}  // namespace

int main() {
  const HWND Window = MakeWindow();
  ComPtr<IDirect3D9> D3D;
  *D3D.ReleaseAndGetAddressOf() = Direct3DCreate9(31);
  if (!D3D) return 1;
  D3DPRESENT_PARAMETERS Parameters = FullScreen640x480();
  ComPtr<IDirect3DDevice9> Device;
  if (D3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, Window,
                        D3DCREATE_SOFTWARE_VERTEXPROCESSING, &Parameters,
                        Device.ReleaseAndGetAddressOf()) < 0)
    return 1;
  Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF200080, 1.0f, 0);
  Device->Present(nullptr, nullptr, Window, nullptr);
  PrintSeries({"startup.minimal", "ms", {MillisecondsSinceProcessStart()}});
  return 0;
}
