// The Direct3D calls our device is expected to make, written as the
// recording fake (fake_d3d9.h) logs them: each builder names the call's
// arguments, so that a test says which call it expects and not which
// numbers stand in its log.
#pragma once

#include <cstdint>
#include <vector>

#include <windows.h>
#include <d3d9.h>

#include "tests/support/fake_d3d9.h"

// The window the devices on the fake are made for. Never a real window:
// the windowed set-up finds nothing to resize.
inline HWND FakeWindow() { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x7A5E0042)); }

inline std::uint64_t FormatBits(D3DFORMAT Format) { return static_cast<std::uint64_t>(Format); }

// Set-up: the Direct3D object, the format checks, the device.
inline TFakeCall Direct3DCreate9Call() { return {"Direct3DCreate9", {31}}; }  // the SDK version
inline TFakeCall CheckDeviceTypeCall(D3DFORMAT Format, UINT Adapter = D3DADAPTER_DEFAULT) {
  // Hardware device, the same display and back-buffer format, full screen.
  return {"CheckDeviceType", {Adapter, D3DDEVTYPE_HAL, FormatBits(Format), FormatBits(Format), 0}};
}
inline TFakeCall CreateDeviceCall(HWND Focus = FakeWindow(), UINT Adapter = D3DADAPTER_DEFAULT) {
  return {"CreateDevice",
          {Adapter, D3DDEVTYPE_HAL, HandleBits(Focus), D3DCREATE_SOFTWARE_VERTEXPROCESSING}};
}
inline TFakeCall GetDeviceCapsCall() { return {"GetDeviceCaps", {}}; }
inline TFakeCall GetDisplayModeCall() { return {"GetDisplayMode", {0}}; }  // swap chain 0

// States, each on stage or sampler 0.
inline TFakeCall SetTextureStageStateCall(D3DTEXTURESTAGESTATETYPE Type, DWORD Value) {
  return {"SetTextureStageState", {0, static_cast<std::uint64_t>(Type), Value}};
}
inline TFakeCall SetSamplerStateCall(D3DSAMPLERSTATETYPE Type, DWORD Value) {
  return {"SetSamplerState", {0, static_cast<std::uint64_t>(Type), Value}};
}
inline TFakeCall SetRenderStateCall(D3DRENDERSTATETYPE State, DWORD Value) {
  return {"SetRenderState", {static_cast<std::uint64_t>(State), Value}};
}

// The scene: the whole target cleared (no rectangles, Z 1, stencil 0), and
// the back buffer presented whole into Window.
inline TFakeCall ClearCall(D3DCOLOR Color) {
  return {"Clear", {0, 0, D3DCLEAR_TARGET, Color, FloatBits(1.0f), 0}};
}
inline TFakeCall BeginSceneCall() { return {"BeginScene", {}}; }
inline TFakeCall EndSceneCall() { return {"EndScene", {}}; }
inline TFakeCall PresentCall(HWND Window = FakeWindow()) {
  return {"Present", {0, 0, HandleBits(Window), 0}};
}

// A sprite: its texture bound to stage 0 (by the fake's texture id, 0 for
// none), the vertex format of pre-transformed, coloured, textured corners,
// and one fan of two triangles from four 28-byte corners.
inline TFakeCall SetTextureCall(std::uint64_t TextureId) { return {"SetTexture", {0, TextureId}}; }
inline TFakeCall SetFvfCall() { return {"SetFVF", {D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1}}; }
inline TFakeCall DrawSpriteFanCall() { return {"DrawPrimitiveUP", {D3DPT_TRIANGLEFAN, 2, 28}}; }
// The calls of Count sprites drawn with the texture already bound.
inline std::vector<TFakeCall> SpriteDrawCalls(int Count) {
  std::vector<TFakeCall> Calls;
  for (int I = 0; I < Count; ++I) Calls.insert(Calls.end(), {SetFvfCall(), DrawSpriteFanCall()});
  return Calls;
}

// Textures: all mip levels, no usage, managed, no shared handle; level 0
// locked whole with no flags.
inline TFakeCall CreateTextureCall(UINT Width, UINT Height, D3DFORMAT Format = D3DFMT_A8R8G8B8) {
  return {"CreateTexture", {Width, Height, 0, 0, FormatBits(Format), D3DPOOL_MANAGED, 0}};
}
inline TFakeCall LockRectCall(std::uint64_t TextureId) {
  return {"LockRect", {TextureId, 0, 0, 0}};
}
inline TFakeCall UnlockRectCall(std::uint64_t TextureId) { return {"UnlockRect", {TextureId, 0}}; }

// The two states a blend mode is made of.
inline std::vector<TFakeCall> BlendStateCalls(BOOL AlphaBlend, BOOL AlphaTest) {
  return {SetRenderStateCall(D3DRS_ALPHABLENDENABLE, static_cast<DWORD>(AlphaBlend)),
          SetRenderStateCall(D3DRS_ALPHATESTENABLE, static_cast<DWORD>(AlphaTest))};
}

// The states Initialize sets once it has read the caps and the display
// mode: the seven texture-stage states (texture times diffuse, colour and
// alpha alike), the two sampler states (linear filtering) and the five
// fixed render states (the blend factors, the alpha test and no culling).
inline std::vector<TFakeCall> StatesOfInitialize() {
  return {
      SetTextureStageStateCall(D3DTSS_TEXCOORDINDEX, 0),
      SetTextureStageStateCall(D3DTSS_COLORARG1, D3DTA_TEXTURE),
      SetTextureStageStateCall(D3DTSS_COLORARG2, D3DTA_DIFFUSE),
      SetTextureStageStateCall(D3DTSS_COLOROP, D3DTOP_MODULATE),
      SetTextureStageStateCall(D3DTSS_ALPHAARG1, D3DTA_TEXTURE),
      SetTextureStageStateCall(D3DTSS_ALPHAARG2, D3DTA_DIFFUSE),
      SetTextureStageStateCall(D3DTSS_ALPHAOP, D3DTOP_MODULATE),
      SetSamplerStateCall(D3DSAMP_MINFILTER, D3DTEXF_LINEAR),
      SetSamplerStateCall(D3DSAMP_MAGFILTER, D3DTEXF_LINEAR),
      SetRenderStateCall(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA),
      SetRenderStateCall(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA),
      SetRenderStateCall(D3DRS_ALPHAREF, 0),
      SetRenderStateCall(D3DRS_ALPHAFUNC, D3DCMP_NOTEQUAL),
      SetRenderStateCall(D3DRS_CULLMODE, D3DCULL_NONE),
  };
}

inline std::vector<TFakeCall> Join(std::vector<TFakeCall> Head,
                                   const std::vector<TFakeCall>& Tail) {
  Head.insert(Head.end(), Tail.begin(), Tail.end());
  return Head;
}

// Everything Initialize does after a successful CreateDevice: the caps and
// the display mode read, the states set, one black frame cleared and
// presented into Window.
inline std::vector<TFakeCall> CallsAfterCreateDevice(HWND Window = FakeWindow()) {
  return Join(Join({GetDeviceCapsCall(), GetDisplayModeCall()}, StatesOfInitialize()),
              {ClearCall(0xFF000000u), PresentCall(Window)});
}

// A lost device asked whether it may be reset, and reset: full screen in
// the format it was made with, or in its window (the desktop's format).
inline TFakeCall TestCooperativeLevelCall() { return {"TestCooperativeLevel", {}}; }
inline TFakeCall FullScreenResetCall(D3DFORMAT Format = D3DFMT_A8R8G8B8) {
  return {"Reset", {false, FormatBits(Format)}};
}
inline TFakeCall WindowedResetCall() { return {"Reset", {true, FormatBits(D3DFMT_UNKNOWN)}}; }
