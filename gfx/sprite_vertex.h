// One corner of a sprite quad, pre-transformed (screen pixels).
#pragma once

#include <windows.h>
#include <d3d9.h>

struct TSpriteVertex {
  float SX;
  float SY;
  float SZ;   // always 0
  float RHW;  // always 1
  D3DCOLOR Diffuse;
  float TU;  // 0..1 across the allocated texture
  float TV;
};
static_assert(sizeof(TSpriteVertex) == 28, "the vertex format has no gaps");

inline constexpr DWORD SpriteFVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
static_assert(SpriteFVF == 0x144);
