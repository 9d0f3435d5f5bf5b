// TD3DDevice: construction, display set-up and shutdown.
#include "gfx/d3d9_device.h"

#include <cstring>

#include "gfx/client_size.h"
#include "gfx/win32_bool.h"

using Microsoft::WRL::ComPtr;

D3DFORMAT TextureFormat = D3DFMT_A8R8G8B8;

TDirect3DCreate9 Direct3DCreate9Function = &Direct3DCreate9;

namespace {

constexpr UINT kSdkVersion = 31;
constexpr D3DCOLOR kOpaqueBlack = 0xFF000000;

// Takes over the one reference the entry point hands out. Written through
// the holder's slot like an out-parameter: mingw-w64's Attach adds a reference.
ComPtr<IDirect3D9> CreateDirect3D(UINT SdkVersion) {
  ComPtr<IDirect3D9> D3D;
  *D3D.ReleaseAndGetAddressOf() = Direct3DCreate9Function(SdkVersion);
  return D3D;
}

struct TFormatCandidates {
  D3DFORMAT First;
  D3DFORMAT Second;
};

TFormatCandidates FullScreenCandidates(std::int32_t BitsPerPixel) {
  switch (BitsPerPixel) {
    case 16: return {D3DFMT_A1R5G5B5, D3DFMT_R5G6B5};
    case 32: return {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8};
    default: return {D3DFMT_UNKNOWN, D3DFMT_UNKNOWN};
  }
}

// Display and back buffer in the same format; negative results refuse.
bool AcceptsFullScreen(IDirect3D9& D3D, D3DFORMAT Format) {
  return D3D.CheckDeviceType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, Format, Format, FALSE) >= 0;
}

D3DPRESENT_PARAMETERS PresentParameters(std::int32_t Width, std::int32_t Height, D3DFORMAT Format,
                                        bool FullScreen) {
  D3DPRESENT_PARAMETERS Parameters;
  std::memset(&Parameters, 0, sizeof(Parameters));
  Parameters.BackBufferWidth = static_cast<UINT>(Width);
  Parameters.BackBufferHeight = static_cast<UINT>(Height);
  Parameters.BackBufferFormat = Format;
  Parameters.BackBufferCount = 1;
  Parameters.MultiSampleType = D3DMULTISAMPLE_NONE;
  Parameters.MultiSampleQuality = 0;
  Parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
  Parameters.hDeviceWindow = nullptr;
  Parameters.Windowed = FullScreen ? FALSE : kWin32True;
  Parameters.EnableAutoDepthStencil = FALSE;
  Parameters.AutoDepthStencilFormat = D3DFMT_UNKNOWN;
  Parameters.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  Parameters.FullScreen_RefreshRateInHz = D3DPRESENT_RATE_DEFAULT;
  Parameters.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
  return Parameters;
}

}  // namespace

TD3DDevice::TD3DDevice(HWND Window)
    : FWindow(Window),
      FD3D(nullptr),
      FDevice(nullptr),
      FCaps{},
      FDisplayMode{},
      FBlendMode(bmOpaque),
      FDrawOrigin(doTopLeft),
      FBoundTexture(nullptr),
      FPresentParameters{},
      FLost(false),
      FAskedThisFrame(false),
      FInScene(false) {}

bool TD3DDevice::Initialize(std::int32_t Width, std::int32_t Height, std::int32_t BitsPerPixel,
                            bool FullScreen) {
  FD3D = CreateDirect3D(kSdkVersion);
  if (!FD3D) return false;
  // A windowed device presents into the client area: size it first.
  if (!FullScreen) SetClientSize(FWindow, Width, Height);
  const D3DFORMAT Format = PickFullScreenFormat(BitsPerPixel, FullScreen);
  // A failure here also drops an earlier device.
  FDevice = CreateDeviceObject(FWindow, Width, Height, Format, FullScreen);
  if (!FDevice) return false;
  ForgetCachedState();
  ReadDeviceDescription();
  SetFixedStates();
  // Start from an opaque black screen.
  ClearScreen(kOpaqueBlack);
  Flip();
  return true;
}

D3DFORMAT TD3DDevice::PickFullScreenFormat(std::int32_t BitsPerPixel, bool FullScreen) {
  if (!FullScreen) return D3DFMT_UNKNOWN;
  const TFormatCandidates Candidates = FullScreenCandidates(BitsPerPixel);
  if (Candidates.First == D3DFMT_UNKNOWN) return D3DFMT_UNKNOWN;
  if (AcceptsFullScreen(*FD3D.Get(), Candidates.First)) return Candidates.First;
  if (AcceptsFullScreen(*FD3D.Get(), Candidates.Second)) return Candidates.Second;
  return D3DFMT_UNKNOWN;
}

ComPtr<IDirect3DDevice9> TD3DDevice::CreateDeviceObject(HWND Window, std::int32_t Width,
                                                        std::int32_t Height, D3DFORMAT Format,
                                                        bool FullScreen) {
  // Full screen without an accepted format falls back to a windowed device.
  if (Format == D3DFMT_UNKNOWN) FullScreen = false;
  FPresentParameters = PresentParameters(Width, Height, Format, FullScreen);
  // Direct3D may write to the record it is given; Reset gets the original.
  D3DPRESENT_PARAMETERS Parameters = FPresentParameters;
  // No FPU preservation: the frame's arithmetic is single precision.
  ComPtr<IDirect3DDevice9> Device;
  if (FD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, Window,
                         D3DCREATE_SOFTWARE_VERTEXPROCESSING, &Parameters,
                         Device.ReleaseAndGetAddressOf()) < 0)
    return nullptr;
  return Device;
}

void TD3DDevice::ReadDeviceDescription() {
  FDevice->GetDeviceCaps(&FCaps);
  FDevice->GetDisplayMode(0, &FDisplayMode);
}

void TD3DDevice::Shutdown() {
  FDevice = nullptr;
  FD3D = nullptr;
}
