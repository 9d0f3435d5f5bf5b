// TD3DDevice: the draw origin, sprite drawing and the bound-texture cache.
#include "gfx/d3d9_device.h"
#include "gfx/sprite_quad.h"

void TD3DDevice::SetDrawOrigin(TDrawOrigin Origin) { FDrawOrigin = Origin; }

bool TD3DDevice::DrawSprite(std::int32_t X, std::int32_t Y, PTextureInfo Info, std::int32_t SrcX,
                            std::int32_t SrcY, std::int32_t SrcW, std::int32_t SrcH,
                            std::uint32_t Alpha, std::uint32_t Bright, std::int32_t Scale) {
  if (!Info || !Draws()) return false;
  // No allocated size, no texture coordinates.
  if (Info->TexWidth == 0 || Info->TexHeight == 0) return false;

  const TSpriteRect Source{SrcX, SrcY, SrcW == 0 ? Info->Width : SrcW,
                           SrcH == 0 ? Info->Height : SrcH};
  const TSpriteQuad Quad =
      MakeSpriteQuad(X, Y, *Info, Source, SpriteColor(Alpha, Bright), Scale, FDrawOrigin);

  BindTexture(0, Info->Texture.Get());
  // A loss found at the binding ends the sprite there, as it ends the frame.
  if (!StillDrawing()) return false;
  WatchForLoss(FDevice->SetFVF(SpriteFVF));
  if (!StillDrawing()) return false;
  WatchForLoss(FDevice->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, Quad.Corners, sizeof(TSpriteVertex)));
  return true;
}

void TD3DDevice::BindTexture(DWORD Stage, IDirect3DBaseTexture9* Texture) {
  if (!FDevice || Texture == FBoundTexture.Get()) return;
  WatchForLoss(FDevice->SetTexture(Stage, Texture));
  // Hold the new texture before letting go of the old one. A device lost at
  // the call may or may not have bound it: remember none.
  Microsoft::WRL::ComPtr<IDirect3DBaseTexture9> Held(StillDrawing() ? Texture : nullptr);
  FBoundTexture.Swap(Held);
}
