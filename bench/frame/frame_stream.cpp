/*
 * Turns the log of a recording Direct3D 9 fake into a list of calls that can be made again on
 * another device. CaptureCarouselFrame supplies the log of one frame, and FromLog checks it and
 * copies calls and vertices into the stream. BindTextures then swaps the logged texture ids for
 * real textures, and must run before Replay, since until then SetTexture passes null. Draw calls
 * hold pointers into the stream's own vertex vector, so they are valid only while that vector
 * keeps its buffer.
 */
#include "bench/frame/frame_stream.h"

#include <bit>
#include <cstring>

#include "app/Unit1_frame.h"
#include "gfx/d3d9_device.h"
#include "imaging/texture_file.h"
#include "tests/support/carousel_run.h"
#include "tests/support/key_stubs.h"

namespace {

// Cuts a logged value to 32 bits. FromLog reads the texture id and the window handle straight from
// the log instead, without this cast.
DWORD Arg(const TFakeCall& Call, std::size_t Index) { return static_cast<DWORD>(Call.Args[Index]); }

// An unknown name gives nullopt, on which FromLog refuses the whole log. A new operation needs an
// entry here and a case in Replay.
std::optional<TStreamOp> OpNamed(const std::string& Name) {
  static const std::map<std::string, TStreamOp> kOps = {
      {"Clear", TStreamOp::Clear},
      {"BeginScene", TStreamOp::BeginScene},
      {"EndScene", TStreamOp::EndScene},
      {"Present", TStreamOp::Present},
      {"SetTexture", TStreamOp::SetTexture},
      {"SetFVF", TStreamOp::SetFVF},
      {"DrawPrimitiveUP", TStreamOp::DrawPrimitiveUP},
      {"SetRenderState", TStreamOp::SetRenderState},
      {"SetTextureStageState", TStreamOp::SetTextureStageState},
      {"SetSamplerState", TStreamOp::SetSamplerState},
  };
  const auto Found = kOps.find(Name);
  if (Found == kOps.end()) return std::nullopt;
  return Found->second;
}

}  // namespace

std::optional<TFrameStream> TFrameStream::FromLog(const TFakeD3D9World& World) {
  TFrameStream Stream;
  // Positions of the draws in FCalls. Pointers into FVertices cannot be taken yet, because each
  // resize may move its buffer.
  std::vector<std::size_t> DrawIndex;
  std::size_t Drawn = 0;
  for (const TFakeCall& Call : World.Calls) {
    const auto Op = OpNamed(Call.Name);
    if (!Op) return std::nullopt;
    // Arguments the log does not give stay zero, so the rectangle tests below can read them
    // whatever the call's length.
    TStreamCall Made{.Op = *Op, .Args = {}};
    if (Call.Args.size() > std::size(Made.Args)) return std::nullopt;
    for (std::size_t I = 0; I < Call.Args.size(); ++I) Made.Args[I] = Arg(Call, I);
    if (*Op == TStreamOp::SetTexture) Made.TextureId = Call.Args[1];
    if (*Op == TStreamOp::Present) Made.Window = reinterpret_cast<HWND>(Call.Args[2]);
    // Rectangles and regions are replayed as none.
    const bool GivesRectangles =
        (*Op == TStreamOp::Clear && Made.Args[1] != 0) ||
        (*Op == TStreamOp::Present && (Made.Args[0] || Made.Args[1] || Made.Args[3]));
    // Without its rectangles such a call would do different work, so the log is refused rather
    // than replayed wrongly.
    if (GivesRectangles) return std::nullopt;
    if (*Op == TStreamOp::DrawPrimitiveUP) {
      // Vertices are logged apart from the calls: the nth draw owns the nth entry. Exactly four
      // per draw is what lets the last loop find them at 4 * I; the third draw (I = 2) gets
      // vertices 8 to 11.
      if (Drawn >= World.DrawnVertices.size() ||
          World.DrawnVertices[Drawn].size() != 4 * sizeof(TSpriteVertex))
        return std::nullopt;
      // Taken before the push_back below, so it is the index this call is about to get.
      DrawIndex.push_back(Stream.FCalls.size());
      const std::size_t First = Stream.FVertices.size();
      Stream.FVertices.resize(First + 4);
      std::memcpy(&Stream.FVertices[First], World.DrawnVertices[Drawn].data(),
                  4 * sizeof(TSpriteVertex));
      ++Drawn;
    }
    Stream.FCalls.push_back(Made);
  }
  // The vertex store does not move any more: point the draws into it.
  for (std::size_t I = 0; I < DrawIndex.size(); ++I)
    Stream.FCalls[DrawIndex[I]].Vertices = &Stream.FVertices[4 * I];
  // The vectors are moved out, and a moved vector keeps its buffer, so the pointers just set stay
  // good.
  return Stream;
}

// An id missing from the map binds null, which leaves the stage without a texture. No reference is
// taken, so the textures must outlive the replay; calling again rebinds every SetTexture for
// another device.
void TFrameStream::BindTextures(const std::map<std::uint64_t, IDirect3DBaseTexture9*>& Textures) {
  for (TStreamCall& Call : FCalls) {
    if (Call.Op != TStreamOp::SetTexture) continue;
    const auto Found = Textures.find(Call.TextureId);
    Call.Texture = Found == Textures.end() ? nullptr : Found->second;
  }
}

std::size_t TFrameStream::Draws() const {
  std::size_t Count = 0;
  for (const TStreamCall& Call : FCalls) Count += Call.Op == TStreamOp::DrawPrimitiveUP;
  return Count;
}

void TFrameStream::Replay(IDirect3DDevice9& Target) const {
  for (const TStreamCall& Call : FCalls) {
    const DWORD* A = Call.Args;
    switch (Call.Op) {
      case TStreamOp::Clear:
        // Logged as count, rectangles given, flags, colour, Z, stencil.
        Target.Clear(A[0], nullptr, A[2], A[3], std::bit_cast<float>(A[4]), A[5]);
        break;
      case TStreamOp::BeginScene: Target.BeginScene(); break;
      case TStreamOp::EndScene: Target.EndScene(); break;
      case TStreamOp::Present: Target.Present(nullptr, nullptr, Call.Window, nullptr); break;
      case TStreamOp::SetTexture: Target.SetTexture(A[0], Call.Texture); break;
      case TStreamOp::SetFVF: Target.SetFVF(A[0]); break;
      case TStreamOp::DrawPrimitiveUP:
        // The log holds no vertex pointer among the numbers, so the stride is A[2] although it is
        // the fourth parameter.
        Target.DrawPrimitiveUP(static_cast<D3DPRIMITIVETYPE>(A[0]), A[1], Call.Vertices, A[2]);
        break;
      case TStreamOp::SetRenderState:
        Target.SetRenderState(static_cast<D3DRENDERSTATETYPE>(A[0]), A[1]);
        break;
      case TStreamOp::SetTextureStageState:
        Target.SetTextureStageState(A[0], static_cast<D3DTEXTURESTAGESTATETYPE>(A[1]), A[2]);
        break;
      case TStreamOp::SetSamplerState:
        Target.SetSamplerState(A[0], static_cast<D3DSAMPLERSTATETYPE>(A[1]), A[2]);
        break;
    }
  }
}

std::optional<TFakeD3D9World> CaptureCarouselFrame(HWND Window, DWORD TextureCaps,
                                                   const std::string& SheetPath,
                                                   const std::string& BackPath) {
  TFakeDeviceCarousel Carousel(Window, TextureCaps);
  if (!Carousel.Ready()) return std::nullopt;
  TD3DDevice& Fake = Carousel.Device;
  TFakeD3D9World& World = Carousel.World;
  // The sheet first, as the form loads them: the fake's texture ids follow.
  const PTextureInfo Sheet = LoadTextureFromFile(&Fake, SheetPath);
  const PTextureInfo Back = LoadTextureFromFile(&Fake, BackPath);
  StartCarouselRun(&Fake, Sheet, Back, &NoKeyPressed);
  const bool Loaded = SheetTex && BackTex;
  if (Loaded) {
    RenderFrame();
    // Drops the first frame and the setup before it. Both lists must be emptied together, or
    // FromLog would pair draws with the wrong vertices.
    World.Calls.clear();
    World.DrawnVertices.clear();
    RenderFrame();
  }
  TFakeD3D9World Captured;
  // Copied before the textures and the device go, so nothing logged by the cleanup gets into the
  // frame.
  Captured.Calls = World.Calls;
  Captured.DrawnVertices = World.DrawnVertices;
  Fake.DisposeTexture(BackTex);
  Fake.DisposeTexture(SheetTex);
  Fake.Shutdown();
  // Tested only after the cleanup, so a failed load takes the same way out.
  if (!Loaded) return std::nullopt;
  return Captured;
}
