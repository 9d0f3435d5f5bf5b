// TGfxDevice on Direct3D 9: display set-up, scene, blend modes, sprites and
// textures. The one place that constructs it names this class; everyone
// else sees TGfxDevice.
#pragma once

#include <cstdint>

#include <windows.h>
#include <d3d9.h>
#include <wrl/client.h>

#include "gfx/device_state.h"
#include "gfx/gfx_device.h"
#include "gfx/sprite_vertex.h"

// The entry point that makes the Direct3D object; Direct3DCreate9 unless a
// test puts its own in place.
using TDirect3DCreate9 = IDirect3D9*(WINAPI*)(UINT SDKVersion);
extern TDirect3DCreate9 Direct3DCreate9Function;

// A new Direct3D object from that entry point, of the SDK version the device
// layer is written for; null when there is none.
Microsoft::WRL::ComPtr<IDirect3D9> CreateDirect3D();

// What the start of a frame found (TD3DDevice::StartFrame).
enum class TFrameStart : std::uint8_t {
  Drawing,           // the frame's calls go through
  NothingToDraw,     // minimised, or lost and not back yet: its calls do nothing
  FellBackToWindow,  // full screen refused after a loss: in the window now, drawing or lost again
  NeedsNewDevice,    // a driver error, or no mode that Reset takes: only a new device draws
};

// What a switch into a mode (TD3DDevice::SwitchTo) came to.
enum class TModeSwitch : std::uint8_t {
  Made,            // reset into the mode asked for, or into the window where full screen was
                   // refused (Mode() says which); lost on the way, a frame's start resets it so
  NotNow,          // none made: no device, a lost one (its frames bring it back first), a scene
  NoFullScreen,    // none made: this display has no full-screen format
  NeedsNewDevice,  // no mode takes the device back
};

class TD3DDevice : public TGfxDevice {
 public:
  // Presents into Window; full screen on Adapter's monitor. A device stays on
  // the adapter it was made for: another adapter takes another device.
  explicit TD3DDevice(HWND Window, UINT Adapter = D3DADAPTER_DEFAULT);
  ~TD3DDevice() override = default;
  TD3DDevice(const TD3DDevice&) = delete;
  TD3DDevice& operator=(const TD3DDevice&) = delete;

  void Shutdown() override;
  // A windowed device sizes the window's client area first.
  bool Initialize(std::int32_t Width, std::int32_t Height, std::int32_t BitsPerPixel,
                  bool FullScreen) override;
  // Initialize for a window its owner has shaped for Mode already: the same
  // set-up, and the window is left as it is.
  bool SetUp(std::int32_t Width, std::int32_t Height, std::int32_t BitsPerPixel, TDisplayMode Mode);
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

  // The display beyond TGfxDevice, for the one that made the device
  // (d3d9_device_state.cpp).
  UINT Adapter() const { return FAdapter; }
  TDisplayMode Mode() const;
  // The step before each frame's calls: looks at the window, and brings a
  // lost device back where it can (TestCooperativeLevel, then Reset, in the
  // window when full screen is refused). An undisturbed device makes no
  // Direct3D call here.
  TFrameStart StartFrame();
  // Resets the device into Mode, between frames; a full screen that Reset
  // refuses goes back into the window. The mode it is in already takes no
  // Reset, and is Made.
  TModeSwitch SwitchTo(TDisplayMode Mode);
  // The display has left the full-screen mode while Direct3D reported no
  // loss (another program switched it, a monitor was plugged in): the next
  // frame's start resets the device as after a loss, full screen again or
  // else in the window. Nothing for a windowed device, or one already lost.
  void ModeLost();
  // A driver error, or a device that no mode could be reset into: it makes
  // no further call, and only a new device draws.
  bool NeedsNewDevice() const;
  // A carousel frame, not only Initialize's black one, reached the screen.
  bool HasPresented() const;

 private:
  // Tests reach the bound-texture cache on its own (gfx/internal).
  friend struct TD3DDeviceInternals;

  // The full-screen format Direct3D accepts (d3d9_formats.cpp).
  D3DFORMAT PickFullScreenFormat(std::int32_t BitsPerPixel, TDisplayMode Mode);

  // Display set-up (d3d9_device.cpp).
  bool MakeDevice(std::int32_t Width, std::int32_t Height, std::int32_t BitsPerPixel,
                  TDisplayMode Mode);
  Microsoft::WRL::ComPtr<IDirect3DDevice9> CreateDeviceObject(
      HWND Window, const D3DPRESENT_PARAMETERS& Parameters);
  void AskForCapsAndDisplayMode();

  // Not a mode anyone asks for: the blend-mode cache holds it when the
  // device's states are not known. A mode outside bmOpaque..bmAlphaBlend sets
  // no states, so skipping a request for this value changes nothing either.
  static constexpr TBlendMode kBlendModeUnknown = 0xFF;

  // Blend modes (d3d9_scene.cpp).
  bool SetBlendStates(BOOL AlphaBlend, BOOL AlphaTest);

  // Binds Texture to Stage unless it is the texture bound last (d3d9_sprite.cpp).
  void BindTexture(DWORD Stage, IDirect3DBaseTexture9* Texture);

  // The fixed states a new or reset device needs, and the caches it starts
  // without (d3d9_states.cpp).
  void ForgetCachedState();
  void SetFixedStates();
  void SetTextureStageStates();
  void SetSamplerStates();
  void SetFixedRenderStates();

  // The one writer of FState (d3d9_device_state.cpp): a device made, lost,
  // reset, switched or past saving, and what a frame's start found.
  void RecordModes(const D3DPRESENT_PARAMETERS& Made, std::int32_t BitsPerPixel);
  void ForgetBlackFrame();
  void NoteWhetherMinimised();
  bool Draws() const;
  bool StillDrawing() const;
  HRESULT WatchForLoss(HRESULT Result);
  void EnterScene(HRESULT BeginSceneResult);
  void LeaveScene();
  void NotePresented();
  bool AwaitsReset() const;
  void TryToRecover();
  void ResetInto(TDisplayMode Mode);
  HRESULT ResetWith(const D3DPRESENT_PARAMETERS& Parameters);
  bool FullScreenFormatKnown();

  HWND FWindow;
  UINT FAdapter;
  Microsoft::WRL::ComPtr<IDirect3D9> FD3D;
  Microsoft::WRL::ComPtr<IDirect3DDevice9> FDevice;
  TBlendMode FBlendMode;
  TDrawOrigin FDrawOrigin;
  Microsoft::WRL::ComPtr<IDirect3DBaseTexture9> FBoundTexture;
  TDeviceState FState;
};
