// TGfxDevice on Direct3D 9: display set-up, scene, blend modes, sprites and
// textures. The one place that constructs it names this class; everyone
// else sees TGfxDevice.
#pragma once

#include <cstdint>

#include <windows.h>
#include <d3d9.h>
#include <wrl/client.h>

#include "gfx/gfx_device.h"
#include "gfx/sprite_vertex.h"

// Every texture is created in this format.
extern D3DFORMAT TextureFormat;

// The entry point that makes the Direct3D object; Direct3DCreate9 unless a
// test puts its own in place.
using TDirect3DCreate9 = IDirect3D9*(WINAPI*)(UINT SDKVersion);
extern TDirect3DCreate9 Direct3DCreate9Function;

class TD3DDevice : public TGfxDevice {
 public:
  explicit TD3DDevice(HWND Window);
  ~TD3DDevice() override = default;
  TD3DDevice(const TD3DDevice&) = delete;
  TD3DDevice& operator=(const TD3DDevice&) = delete;

  void Shutdown() override;
  bool Initialize(std::int32_t Width, std::int32_t Height, std::int32_t BitsPerPixel,
                  bool FullScreen) override;
  void SetBlendMode(TBlendMode Mode) override;
  void SetDrawOrigin(TDrawOrigin Origin) override;
  PTextureInfo NewTexture(std::int32_t Width, std::int32_t Height) override;
  bool DisposeTexture(PTextureInfo Info) override;
  bool WritePixels(PTextureInfo Info, const void* Bits, std::int32_t Width, std::int32_t Height,
                   std::int32_t BitsPerPixel, std::int32_t Pitch) override;
  bool GetTextureSize(PTextureInfo Info, std::int32_t* Width, std::int32_t* Height) override;
  bool ClearScreen(D3DCOLOR Color) override;
  bool DrawSprite(std::int32_t X, std::int32_t Y, PTextureInfo Info, std::int32_t SrcX,
                  std::int32_t SrcY, std::int32_t SrcW, std::int32_t SrcH, std::uint32_t Alpha,
                  std::uint32_t Bright, std::int32_t Scale) override;
  bool BeginDraw() override;
  bool EndDraw() override;
  bool Flip() override;

  // Binds Texture to Stage unless it is the texture bound last.
  void BindTexture(DWORD Stage, IDirect3DBaseTexture9* Texture);

 private:
  // Display set-up (d3d9_device.cpp).
  D3DFORMAT PickFullScreenFormat(std::int32_t BitsPerPixel, bool FullScreen);
  Microsoft::WRL::ComPtr<IDirect3DDevice9> CreateDeviceObject(HWND Window, std::int32_t Width,
                                                              std::int32_t Height, D3DFORMAT Format,
                                                              bool FullScreen);
  void ReadDeviceDescription();

  // The fixed states and the caches of a new or reset device (d3d9_states.cpp).
  void ForgetCachedState();
  void SetFixedStates();
  void SetTextureStageStates();
  void SetSamplerStates();
  void SetFixedRenderStates();

  // A lost device (another program took the display, a lock screen, a mode
  // change) draws nothing until Reset brings it back (d3d9_recovery.cpp).
  bool ReadyToDraw();
  HRESULT Noted(HRESULT Result);
  void TryToRecover();
  bool ResetDevice();

  HWND FWindow;
  Microsoft::WRL::ComPtr<IDirect3D9> FD3D;
  Microsoft::WRL::ComPtr<IDirect3DDevice9> FDevice;
  D3DCAPS9 FCaps;
  D3DDISPLAYMODE FDisplayMode;
  TBlendMode FBlendMode;
  TDrawOrigin FDrawOrigin;
  Microsoft::WRL::ComPtr<IDirect3DBaseTexture9> FBoundTexture;
  D3DPRESENT_PARAMETERS FPresentParameters;  // as the device was made with; Reset takes them again
  bool FLost;            // a call reported D3DERR_DEVICELOST and no Reset has succeeded since
  bool FAskedThisFrame;  // the lost device was asked for its state in the frame now drawn
  bool FInScene;         // BeginScene succeeded and EndScene has not been called
};
