// One carousel frame as the Direct3D 9 calls our device makes for it,
// captured once and replayed straight on an IDirect3DDevice9: the least any
// program can do to draw that frame, and so the limit our frame is measured
// against.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>
#include <d3d9.h>

#include "gfx/sprite_vertex.h"
#include "tests/support/fake_d3d9.h"

// The Direct3D calls a frame is made of.
enum class TStreamOp : std::uint8_t {
  Clear,
  BeginScene,
  EndScene,
  Present,
  SetTexture,
  SetFVF,
  DrawPrimitiveUP,
  SetRenderState,
  SetTextureStageState,
  SetSamplerState,
};

struct TStreamCall {
  TStreamOp Op;
  DWORD Args[6];                // as the fake logs them; a Clear's Z is carried as its bits
  std::uint64_t TextureId = 0;  // SetTexture: the texture by load order
  IDirect3DBaseTexture9* Texture = nullptr;  // ... and on the device replayed on
  const TSpriteVertex* Vertices = nullptr;   // DrawPrimitiveUP: its four corners
  HWND Window = nullptr;                     // Present
};

class TFrameStream {
 public:
  // The calls of the recording fake's log, vertices and all; empty when the
  // log holds a call a frame has no business making.
  static std::optional<TFrameStream> FromLog(const TFakeD3D9World& World);

  // Gives the textures of the device to replay on, by the fake's texture ids
  // (1 for the first texture made, and so on).
  void BindTextures(const std::map<std::uint64_t, IDirect3DBaseTexture9*>& Textures);

  // Makes the calls on Target, results unexamined, as our device does.
  void Replay(IDirect3DDevice9& Target) const;

  std::size_t Draws() const;
  const std::vector<TStreamCall>& Calls() const { return FCalls; }

 private:
  std::vector<TStreamCall> FCalls;
  std::vector<TSpriteVertex> FVertices;
};

// The second frame RenderFrame draws (the first one also sets the blend
// states) through a TD3DDevice on the recording fake, full screen on
// Window, with the two images loaded from SheetPath and BackPath. The fake
// reports TextureCaps, so the textures get the sizes a real device gives
// them. The carousel's state is put back afterwards. Empty when an image
// cannot be loaded.
std::optional<TFakeD3D9World> CaptureCarouselFrame(HWND Window, DWORD TextureCaps,
                                                   const std::string& SheetPath,
                                                   const std::string& BackPath);
