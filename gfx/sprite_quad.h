// The four corners of a sprite: where they go on screen and which texels
// they show. Every value is rounded to float where it is formed, so the
// quads come out the same to the last bit whatever the FPU mode.
#pragma once

#include <cstdint>

#include "gfx/gfx_device.h"
#include "gfx/sprite_vertex.h"

struct TSpriteRect {
  std::int32_t X, Y, W, H;  // W, H already defaulted to the image size
};

struct TSpriteQuad {
  TSpriteVertex Corners[4];  // top-left, top-right, bottom-right, bottom-left
};

D3DCOLOR SpriteColor(std::uint32_t Alpha, std::uint32_t Bright);

// Info's TexWidth and TexHeight must not be 0. Origins other than doCenter
// place the quad by its top-left corner.
TSpriteQuad MakeSpriteQuad(std::int32_t X, std::int32_t Y, const TTextureInfo& Info,
                           const TSpriteRect& Source, D3DCOLOR Color, std::int32_t Scale,
                           TDrawOrigin Origin);
