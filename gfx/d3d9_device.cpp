// TD3DDevice: construction, display set-up and shutdown.
#include "gfx/d3d9_device.h"

#include "gfx/client_size.h"
#include "gfx/present_parameters.h"
#include "platform/com/com_adopt.h"

using Microsoft::WRL::ComPtr;

TDirect3DCreate9 Direct3DCreate9Function = &Direct3DCreate9;

namespace {

constexpr UINT kSdkVersion = 31;
constexpr D3DCOLOR kOpaqueBlack = 0xFF000000;

}  // namespace

// Takes over the one reference the entry point hands out.
ComPtr<IDirect3D9> CreateDirect3D() { return Adopt(Direct3DCreate9Function(kSdkVersion)); }

TD3DDevice::TD3DDevice(HWND Window, UINT Adapter)
    : FWindow(Window),
      FAdapter(Adapter),
      FD3D(nullptr),
      FDevice(nullptr),
      FBlendMode(bmOpaque),
      FDrawOrigin(doTopLeft),
      FBoundTexture(nullptr),
      FState{} {}

bool TD3DDevice::Initialize(std::int32_t Width, std::int32_t Height, std::int32_t BitsPerPixel,
                            bool FullScreen) {
  FD3D = CreateDirect3D();
  if (!FD3D) return false;
  // A windowed device presents into the client area: size it first.
  if (!FullScreen) SetClientSize(FWindow, Width, Height);
  return MakeDevice(Width, Height, BitsPerPixel,
                    FullScreen ? TDisplayMode::FullScreen : TDisplayMode::Window);
}

bool TD3DDevice::SetUp(std::int32_t Width, std::int32_t Height, std::int32_t BitsPerPixel,
                       TDisplayMode Mode) {
  FD3D = CreateDirect3D();
  if (!FD3D) return false;
  return MakeDevice(Width, Height, BitsPerPixel, Mode);
}

// The device, once the Direct3D object is there.
bool TD3DDevice::MakeDevice(std::int32_t Width, std::int32_t Height, std::int32_t BitsPerPixel,
                            TDisplayMode Mode) {
  const D3DFORMAT Format = PickFullScreenFormat(BitsPerPixel, Mode);
  // Full screen without an accepted format falls back to a windowed device.
  const D3DPRESENT_PARAMETERS Parameters = PresentParameters(
      Width, Height, Format, Format == D3DFMT_UNKNOWN ? TDisplayMode::Window : Mode);
  // An earlier device goes before a new one takes the display: the texture
  // still bound keeps it alive too.
  ForgetCachedState();
  FDevice = nullptr;
  FDevice = CreateDeviceObject(FWindow, Parameters);
  if (!FDevice) return false;
  RecordModes(Parameters, BitsPerPixel);
  AskForCapsAndDisplayMode();
  SetFixedStates();
  // Start from an opaque black screen, unless the window is minimised: the
  // calls do nothing then. A device just made has no loss to ask about.
  NoteWhetherMinimised();
  ClearScreen(kOpaqueBlack);
  Flip();
  ForgetBlackFrame();
  return true;
}

ComPtr<IDirect3DDevice9> TD3DDevice::CreateDeviceObject(HWND Window,
                                                        const D3DPRESENT_PARAMETERS& Parameters) {
  // Direct3D may write to the record it is given; the device state keeps the original.
  D3DPRESENT_PARAMETERS Given = Parameters;
  // No FPU preservation: the frame's arithmetic is single precision.
  ComPtr<IDirect3DDevice9> Device;
  if (FD3D->CreateDevice(FAdapter, D3DDEVTYPE_HAL, Window, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                         &Given, Device.ReleaseAndGetAddressOf()) < 0)
    return nullptr;
  return Device;
}

// A new device is asked for its capabilities and its display mode, as the
// set-up has always asked, so that a start makes the calls it always made.
// Nothing reads the answers (NewTexture asks for the capabilities when it
// needs them), so they are not kept.
void TD3DDevice::AskForCapsAndDisplayMode() {
  D3DCAPS9 Caps{};
  FDevice->GetDeviceCaps(&Caps);
  D3DDISPLAYMODE Mode{};
  FDevice->GetDisplayMode(0, &Mode);
}

void TD3DDevice::Shutdown() {
  FDevice = nullptr;
  FD3D = nullptr;
}
