#include "gfx/sprite_quad.h"

namespace {

struct Corners {
  float Left, Top, Right, Bottom;
};

struct TexCoords {
  float U0, V0, U1, V1;
};

// Double holds X - 0.5 exactly, so the float is the exact value rounded once.
float PixelEdge(std::int32_t Coordinate) {
  return static_cast<float>(static_cast<double>(Coordinate) - 0.5);
}

// Correctly rounded: double division of these integers never lands on a
// float halfway point unless the exact quotient does (for any texture size
// Direct3D can allocate).
float Ratio(std::int32_t Numerator, std::int32_t Denominator) {
  return static_cast<float>(static_cast<double>(Numerator) / static_cast<double>(Denominator));
}

// Scale times the size first, then one rounding of the quotient.
float Scaled(float Size, std::int32_t Scale) {
  return static_cast<float>(static_cast<double>(Scale) * static_cast<double>(Size) / 100.0);
}

Corners PlaceCorners(std::int32_t X, std::int32_t Y, const TSpriteRect& Source, std::int32_t Scale,
                     TDrawOrigin Origin) {
  float left = PixelEdge(X);
  float top = PixelEdge(Y);
  const float w = Scaled(static_cast<float>(Source.W), Scale);
  const float h = Scaled(static_cast<float>(Source.H), Scale);
  if (Origin == doCenter) {
    left = left - w / 2.0f;
    top = top - h / 2.0f;
  }
  return {left, top, left + w, top + h};
}

TexCoords SourceCoords(const TTextureInfo& Info, const TSpriteRect& Source) {
  const float u0 = Ratio(Source.X, Info.TexWidth);
  const float v0 = Ratio(Source.Y, Info.TexHeight);
  const float du = Ratio(Source.W, Info.TexWidth);
  const float dv = Ratio(Source.H, Info.TexHeight);
  return {u0, v0, u0 + du, v0 + dv};
}

TSpriteVertex Vertex(float X, float Y, D3DCOLOR Color, float U, float V) {
  return {X, Y, 0.0f, 1.0f, Color, U, V};
}

}  // namespace

D3DCOLOR SpriteColor(std::uint32_t Alpha, std::uint32_t Bright) {
  return (Alpha << 24) | (Bright << 16) | (Bright << 8) | Bright;
}

TSpriteQuad MakeSpriteQuad(std::int32_t X, std::int32_t Y, const TTextureInfo& Info,
                           const TSpriteRect& Source, D3DCOLOR Color, std::int32_t Scale,
                           TDrawOrigin Origin) {
  const Corners c = PlaceCorners(X, Y, Source, Scale, Origin);
  const TexCoords t = SourceCoords(Info, Source);
  return {{Vertex(c.Left, c.Top, Color, t.U0, t.V0), Vertex(c.Right, c.Top, Color, t.U1, t.V0),
           Vertex(c.Right, c.Bottom, Color, t.U1, t.V1),
           Vertex(c.Left, c.Bottom, Color, t.U0, t.V1)}};
}
