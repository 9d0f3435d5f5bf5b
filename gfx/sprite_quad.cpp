#include "gfx/sprite_quad.h"

namespace {

struct TCorners {
  float Left, Top, Right, Bottom;
};

struct TTexCoords {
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

TCorners PlaceCorners(std::int32_t X, std::int32_t Y, const TSpriteRect& Source, std::int32_t Scale,
                      TDrawOrigin Origin) {
  float Left = PixelEdge(X);
  float Top = PixelEdge(Y);
  const float W = Scaled(static_cast<float>(Source.W), Scale);
  const float H = Scaled(static_cast<float>(Source.H), Scale);
  if (Origin == doCenter) {
    Left = Left - W / 2.0f;
    Top = Top - H / 2.0f;
  }
  return {Left, Top, Left + W, Top + H};
}

TTexCoords SourceCoords(const TTextureInfo& Info, const TSpriteRect& Source) {
  const float U0 = Ratio(Source.X, Info.TexWidth);
  const float V0 = Ratio(Source.Y, Info.TexHeight);
  const float DU = Ratio(Source.W, Info.TexWidth);
  const float DV = Ratio(Source.H, Info.TexHeight);
  return {U0, V0, U0 + DU, V0 + DV};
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
  const TCorners C = PlaceCorners(X, Y, Source, Scale, Origin);
  const TTexCoords T = SourceCoords(Info, Source);
  return {{Vertex(C.Left, C.Top, Color, T.U0, T.V0), Vertex(C.Right, C.Top, Color, T.U1, T.V0),
           Vertex(C.Right, C.Bottom, Color, T.U1, T.V1),
           Vertex(C.Left, C.Bottom, Color, T.U0, T.V1)}};
}
