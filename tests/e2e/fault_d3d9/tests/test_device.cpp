/*
 * Finds the DLL of each runtime and makes, describes and inspects the Direct3D 9 devices of the
 * tests. The check for a runtime and the direct load of it resolve the file in the same way, so
 * they cannot disagree about which one is meant. One set of windowed parameters is the base for
 * both modes, and the swap chain is asked afterwards which mode really took effect.
 */
#include "tests/e2e/fault_d3d9/tests/test_device.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "platform/com/com_adopt.h"
#include "tests/e2e/fault_d3d9/tests/fault_dll.h"

namespace {

// Setting must not be null, as its first character is read. An empty one leads to the system
// folder, any other to a file beside the test.
std::wstring RuntimeFile(const TRuntime& Runtime) {
  if (*Runtime.Setting) return BesideTest(Runtime.Setting);
  wchar_t Folder[MAX_PATH] = {};
  GetSystemDirectoryW(Folder, MAX_PATH);
  return std::wstring(Folder) + L"\\d3d9.dll";
}

}  // namespace

bool AtHand(const TRuntime& Runtime) {
  return GetFileAttributesW(RuntimeFile(Runtime).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Kept loaded: the forwarding DLL loads the same module and keeps it too.
ComPtr<IDirect3D9> RuntimesOwnDirect3D(const TRuntime& Runtime) {
  const HMODULE Module = LoadLibraryW(RuntimeFile(Runtime).c_str());
  if (!Module) return nullptr;
  const auto Create = reinterpret_cast<IDirect3D9*(WINAPI*)(UINT)>(
      reinterpret_cast<void (*)()>(GetProcAddress(Module, "Direct3DCreate9")));
  if (!Create) return nullptr;
  // The new object already carries a reference for its caller; building a ComPtr from the plain
  // pointer would add a second.
  return Adopt(Create(D3D_SDK_VERSION));
}

D3DPRESENT_PARAMETERS WindowedParameters(HWND Window) {
  D3DPRESENT_PARAMETERS Parameters{};
  Parameters.BackBufferWidth = 640;
  Parameters.BackBufferHeight = 480;
  Parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
  Parameters.BackBufferCount = 1;
  Parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
  Parameters.hDeviceWindow = Window;
  Parameters.Windowed = TRUE;
  Parameters.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  Parameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  return Parameters;
}

D3DPRESENT_PARAMETERS FullScreenParameters(HWND Window) {
  D3DPRESENT_PARAMETERS Parameters = WindowedParameters(Window);
  Parameters.Windowed = FALSE;
  Parameters.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
  return Parameters;
}

HRESULT CreateWindowedDevice(IDirect3D9& Direct3D, HWND Window, ComPtr<IDirect3DDevice9>& Device) {
  D3DPRESENT_PARAMETERS Parameters = WindowedParameters(Window);
  // A device still held in Device is released before the call, so a failed creation does not leave
  // the old one there.
  return Direct3D.CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, Window,
                               D3DCREATE_SOFTWARE_VERTEXPROCESSING, &Parameters,
                               Device.ReleaseAndGetAddressOf());
}

bool SwapChainWindowed(IDirect3DDevice9& Device) {
  ComPtr<IDirect3DSwapChain9> Chain;
  D3DPRESENT_PARAMETERS Parameters{};
  // The second call is only tried when the first gave a chain. On failure the zeroed parameters
  // make the answer false, beside the recorded failure.
  if (FAILED(Device.GetSwapChain(0, Chain.GetAddressOf())) ||
      FAILED(Chain->GetPresentParameters(&Parameters)))
    ADD_FAILURE() << "no swap chain to ask";
  return Parameters.Windowed;
}

std::string Hex(HRESULT Result) {
  char Text[16];
  std::snprintf(Text, sizeof Text, "0x%08lX", static_cast<unsigned long>(Result));
  return Text;
}
