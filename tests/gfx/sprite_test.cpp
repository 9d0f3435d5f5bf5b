// Sprite drawing against the recording fake: vertices to the last bit, the
// calls per draw and the bound-texture cache.
#include <array>
#include <bit>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "tests/gfx/fake_device_fixture.h"
#include "tests/support/case_names.h"

namespace {

// One corner of the expected quad: screen position and texture coordinates.
struct TCorner {
  float X, Y, U, V;
};

// The texture record: the image size asked for and the size allocated.
struct TTextureSizes {
  // Texture coordinates are fractions of the allocated size, not of the image size: source column
  // 200 in a texture 512 wide is 200 / 512 = 0.390625.
  std::int32_t Width, Height, TexWidth, TexHeight;
};
// The part of the texture drawn: DrawSprite's SrcX, SrcY, SrcW, SrcH.
struct TSourceRect {
  // A W and H of 0 stand for the image's full size, as BackgroundTileDefaultSize shows against
  // BackgroundTile. A negative W mirrors the quad.
  std::int32_t X, Y, W, H;
};
// DrawSprite's colour arguments.
struct TTint {
  // Alpha goes into the top byte of the vertex colour and Bright into red, green and blue alike:
  // 185 and 115 (0xB9 and 0x73) give 0xB9737373.
  std::uint32_t Alpha, Bright;
};
// Where the quad's top-left and bottom-right corners land on the screen and
// in the texture; the other two corners take one coordinate of each.
struct TScreenRect {
  // Right may be smaller than Left, and Bottom smaller than Top, when the scale or the source size
  // is negative.
  float Left, Top, Right, Bottom;
};
struct TTextureRect {
  float U0, V0, U1, V1;
};

// One DrawSprite call and the quad it should produce. The table fills the fields by position, so
// their order here must match its rows. RingCellBehind shows the arithmetic: 100 texels at scale
// 65 are 65 pixels wide, and centring on 240 with the half-pixel shift gives 240 - 32.5 - 0.5 =
// 207 on the left and 207 + 65 = 272 on the right.
struct TVertexCase {
  const char* Name;
  TDrawOrigin Origin;
  // DrawSprite's arguments, in its order.
  std::int32_t X, Y;
  TTextureSizes Texture;
  TSourceRect Source;
  TTint Tint;
  // In percent, and signed: -100 puts the far corner on the other side of the origin point. With
  // doCenter the centre stays in place and the edges swap, so 189.5 to 289.5 becomes 289.5 to
  // 189.5.
  std::int32_t Scale;
  // The quad expected.
  TScreenRect Screen;
  TTextureRect TexCoords;
  D3DCOLOR Diffuse;  // every corner's colour
};

using case_names::PrintTo;

// Top-left, top-right, bottom-right, bottom-left.
std::array<TCorner, 4> ExpectedCorners(const TVertexCase& Case) {
  // The order is the one in which the device sends its vertices. Going round the quad lets a
  // triangle fan cover it with two triangles, and the test compares corner by corner, so the order
  // matters.
  const TScreenRect& S = Case.Screen;
  const TTextureRect& T = Case.TexCoords;
  return {{{S.Left, S.Top, T.U0, T.V0},
           {S.Right, S.Top, T.U1, T.V0},
           {S.Right, S.Bottom, T.U1, T.V1},
           {S.Left, S.Bottom, T.U0, T.V1}}};
}

// A draw origin that is neither doTopLeft nor doCenter.
constexpr TDrawOrigin kUnknownOrigin = 7;

constexpr float kU07 = 0.700000048f;  // 0.4f + 0.3f, not 7 / 10 rounded (0.699999988f)
// Stops the build if both values became the same float, since FarCoordinateFromRoundedSum could
// then no longer tell a sum of two rounded quotients from a single division.
static_assert(kU07 != 0.7f);

// A case on three lines:
//   name, draw origin, X, Y, texture {Width, Height, TexWidth, TexHeight},
//   source {SrcX, SrcY, SrcW, SrcH}, tint {Alpha, Bright}, Scale,
//   expected: screen {Left, Top, Right, Bottom}, texture {U0, V0, U1, V1}, diffuse colour.
// clang-format off
const TVertexCase kVertexCases[] = {
    {"RingCell",                    doCenter,       240, 325, {500, 300, 512, 512},
     {200, 100, 100, 100}, {255, 255}, 100,
     {189.5f, 274.5f, 289.5f, 374.5f}, {0.390625f, 0.1953125f, 0.5859375f, 0.390625f}, 0xFFFFFFFF},
    {"RingCellBehind",              doCenter,       240, 325, {500, 300, 512, 512},
     {200, 100, 100, 100}, {185, 115}, 65,
     {207, 292, 272, 357},             {0.390625f, 0.1953125f, 0.5859375f, 0.390625f}, 0xB9737373},
    {"BackgroundTile",              doTopLeft,      -37, 163, {200, 150, 256, 256},
     {0, 0, 200, 150},     {128, 255}, 100,
     {-37.5f, 162.5f, 162.5f, 312.5f}, {0, 0, 0.78125f, 0.5859375f},                   0x80FFFFFF},
    {"BackgroundTileDefaultSize",   doTopLeft,      -37, 163, {200, 150, 256, 256},
     {0, 0, 0, 0},         {128, 255}, 100,
     {-37.5f, 162.5f, 162.5f, 312.5f}, {0, 0, 0.78125f, 0.5859375f},                   0x80FFFFFF},
    {"FarCoordinateFromRoundedSum", doTopLeft,      0,   0,   {10, 10, 10, 10},
     {4, 0, 3, 10},        {255, 255}, 100,
     {-0.5f, -0.5f, 2.5f, 9.5f},       {0.4f, 0, kU07, 1},                             0xFFFFFFFF},
    {"ScaleZero",                   doTopLeft,      10,  20,  {100, 100, 128, 128},
     {0, 0, 100, 100},     {255, 255}, 0,
     {9.5f, 19.5f, 9.5f, 19.5f},       {0, 0, 0.78125f, 0.78125f},                     0xFFFFFFFF},
    {"NegativeScaleTopLeft",        doTopLeft,      10,  20,  {100, 100, 128, 128},
     {0, 0, 100, 100},     {255, 255}, -100,
     {9.5f, 19.5f, -90.5f, -80.5f},    {0, 0, 0.78125f, 0.78125f},                     0xFFFFFFFF},
    {"NegativeScaleCentred",        doCenter,       240, 325, {100, 100, 128, 128},
     {0, 0, 100, 100},     {255, 255}, -100,
     {289.5f, 374.5f, 189.5f, 274.5f}, {0, 0, 0.78125f, 0.78125f},                     0xFFFFFFFF},
    {"NegativeSourceWidth",         doTopLeft,      300, 20,  {500, 300, 512, 512},
     {200, 0, -100, 100},  {255, 255}, 100,
     {299.5f, 19.5f, 199.5f, 119.5f},  {0.390625f, 0, 0.1953125f, 0.1953125f},         0xFFFFFFFF},
    {"OddSizeCentredOnWholePixels", doCenter,       50,  50,  {100, 100, 128, 128},
     {0, 0, 99, 99},       {255, 255}, 100,
     {0, 0, 99, 99},                   {0, 0, 0.7734375f, 0.7734375f},                 0xFFFFFFFF},
    {"UnknownOriginDrawnTopLeft",   kUnknownOrigin, -37, 163, {200, 150, 256, 256},
     {0, 0, 200, 150},     {128, 255}, 100,
     {-37.5f, 162.5f, 162.5f, 312.5f}, {0, 0, 0.78125f, 0.5859375f},                   0x80FFFFFF},
    {"ColourWord",                  doTopLeft,      0,   0,   {4, 4, 4, 4},
     {0, 0, 0, 0},         {1, 2},     100,
     {-0.5f, -0.5f, 3.5f, 3.5f},       {0, 0, 1, 1},                                   0x01020202},
    {"TransparentBlack",            doTopLeft,      0,   0,   {4, 4, 4, 4},
     {0, 0, 0, 0},         {0, 0},     100,
     {-0.5f, -0.5f, 3.5f, 3.5f},       {0, 0, 1, 1},                                   0x00000000},
};
// clang-format on

std::array<TSpriteVertex, 4> Drawn(const std::vector<std::byte>& Bytes) {
  // Starts as zeros, so corners absent from a short buffer fail the later checks, for instance on
  // RHW, which should be 1.
  std::array<TSpriteVertex, 4> Vertices{};
  EXPECT_EQ(Bytes.size(), sizeof(Vertices));
  // The size check above does not end the function, so the copy is limited to the smaller size and
  // stays within both buffers.
  std::memcpy(Vertices.data(), Bytes.data(), std::min(Bytes.size(), sizeof(Vertices)));
  return Vertices;
}

// Bit for bit: 0.0 and -0.0 differ too.
void ExpectSameFloat(float Actual, float Expected, const char* Field, int Corner) {
  // Comparing the bits is stricter than ==, which treats 0.0 and -0.0 as equal, and it allows no
  // rounding tolerance.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(Actual), std::bit_cast<std::uint32_t>(Expected))
      << Field << " of corner " << Corner << ": " << Actual << " instead of " << Expected;
}

// Each case runs on a new device from the fixture, so no draw origin carries over from another
// case.
class SpriteVertexTest : public FakeD3D9Test, public testing::WithParamInterface<TVertexCase> {};

TEST_P(SpriteVertexTest, CornersToTheLastBit) {
  const TVertexCase& C = GetParam();
  ASSERT_TRUE(InitializeDevice());
  const TTextureSizes& T = C.Texture;
  // A record made by hand, without a Direct3D texture: the vertices depend on its sizes alone, and
  // any allocated size can be tried without asking the fake for it.
  TTextureInfo Info{T.Width, T.Height, T.TexWidth, T.TexHeight, D3DFMT_A8R8G8B8, nullptr};
  Device->SetDrawOrigin(C.Origin);
  EXPECT_TRUE(Device->DrawSprite(C.X, C.Y, &Info, C.Source.X, C.Source.Y, C.Source.W, C.Source.H,
                                 C.Tint.Alpha, C.Tint.Bright, C.Scale));
  // Must end the test on failure, because the next line reads the first entry.
  ASSERT_EQ(World.DrawnVertices.size(), 1u);
  const auto Vertices = Drawn(World.DrawnVertices[0]);
  const auto Expected = ExpectedCorners(C);
  // Depth 0 and RHW 1 are the same for every corner: the positions are already in screen space, so
  // no perspective is applied.
  for (int I = 0; I < 4; ++I) {
    ExpectSameFloat(Vertices[I].SX, Expected[I].X, "SX", I);
    ExpectSameFloat(Vertices[I].SY, Expected[I].Y, "SY", I);
    ExpectSameFloat(Vertices[I].SZ, 0.0f, "SZ", I);
    ExpectSameFloat(Vertices[I].RHW, 1.0f, "RHW", I);
    EXPECT_EQ(Vertices[I].Diffuse, C.Diffuse) << "corner " << I;
    ExpectSameFloat(Vertices[I].TU, Expected[I].U, "TU", I);
    ExpectSameFloat(Vertices[I].TV, Expected[I].V, "TV", I);
  }
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, SpriteVertexTest, testing::ValuesIn(kVertexCases), TCaseName());

// Every sprite is drawn as these two calls, after its texture is bound.
const TFakeCall kSetFvf = SetFvfCall();
const TFakeCall kDrawFan = DrawSpriteFanCall();

// Gives each test two textures and an empty call list, so that the expected lists begin with the
// first draw.
class SpriteCallsTest : public FakeD3D9Test {
 protected:
  void SetUp() override {
    FakeD3D9Test::SetUp();
    ASSERT_TRUE(InitializeDevice());
    // The fake numbers textures in the order they are made, so A has to be created before B for
    // SetTextureCall(1) and SetTextureCall(2) to mean them.
    A = Device->NewTexture(64, 64);
    B = Device->NewTexture(64, 64);
    ASSERT_NE(A, nullptr);
    ASSERT_NE(B, nullptr);
    // Drops the calls recorded while the textures were made.
    World.Calls.clear();
  }
  void TearDown() override {
    // Both go back through the device before the base TearDown runs.
    Device->DisposeTexture(A);
    Device->DisposeTexture(B);
    FakeD3D9Test::TearDown();
  }
  // Draws the whole texture at (0, 0), opaque, at full brightness and full size, so that the tests
  // differ only in the record they pass.
  bool Draw(PTextureInfo Info) { return Device->DrawSprite(0, 0, Info, 0, 0, 0, 0, 255, 255, 100); }

  PTextureInfo A = nullptr;  // texture 1
  PTextureInfo B = nullptr;  // texture 2
};

TEST_F(SpriteCallsTest, SameTextureIsBoundOnce) {
  EXPECT_TRUE(Draw(A));
  EXPECT_TRUE(Draw(A));
  EXPECT_EQ(World.Calls,
            (std::vector<TFakeCall>{SetTextureCall(1), kSetFvf, kDrawFan, kSetFvf, kDrawFan}));
}

// The cache remembers one texture, the last one bound. Drawing B replaces A in it, so A has to be
// bound again for the third draw.
TEST_F(SpriteCallsTest, AlternatingTexturesAreBoundEveryTime) {
  Draw(A);
  Draw(B);
  Draw(A);
  EXPECT_EQ(World.Calls,
            (std::vector<TFakeCall>{SetTextureCall(1), kSetFvf, kDrawFan, SetTextureCall(2),
                                    kSetFvf, kDrawFan, SetTextureCall(1), kSetFvf, kDrawFan}));
}

TEST_F(SpriteCallsTest, NullRecordDrawsNothingAndKeepsTheCache) {
  Draw(A);
  World.Calls.clear();
  EXPECT_FALSE(Draw(nullptr));
  EXPECT_TRUE(World.Calls.empty());
  // No SetTexture in the list means A is still taken as bound: the refused draw did not touch the
  // cache.
  Draw(A);
  EXPECT_EQ(World.Calls, (std::vector<TFakeCall>{kSetFvf, kDrawFan}));
}

TEST_F(SpriteCallsTest, NoAllocatedSizeIsNotDrawn) {
  for (const auto& [W, H] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{0, 0}}) {
    // The record carries a real texture, so the size is the only reason to refuse it. The second
    // draw below names a 10 x 10 source, which shows that the allocated size counts and not the
    // default source size; texture coordinates would otherwise be divided by 0.
    TTextureInfo Empty{W, H, W, H, D3DFMT_A8R8G8B8, A->Texture};
    EXPECT_FALSE(Draw(&Empty));
    EXPECT_FALSE(Device->DrawSprite(0, 0, &Empty, 0, 0, 10, 10, 255, 255, 100));
  }
  EXPECT_TRUE(World.Calls.empty());
}

TEST_F(SpriteCallsTest, RecordWithoutTextureUnbindsTheStage) {
  TTextureInfo Bare{8, 8, 8, 8, D3DFMT_A8R8G8B8, nullptr};
  EXPECT_TRUE(Draw(&Bare));  // nothing bound yet: nothing to unbind
  Draw(A);
  World.Calls.clear();
  // SetTextureCall(0) stands for binding no texture. The first draw takes A off the stage, and the
  // second finds the null texture already in the cache and binds nothing.
  EXPECT_TRUE(Draw(&Bare));
  EXPECT_TRUE(Draw(&Bare));
  EXPECT_EQ(World.Calls,
            (std::vector<TFakeCall>{SetTextureCall(0), kSetFvf, kDrawFan, kSetFvf, kDrawFan}));
}

// All four corners fall on one point and no pixel is covered, yet the draw is sent and reports
// success.
TEST_F(SpriteCallsTest, ScaleZeroStillDraws) {
  EXPECT_TRUE(Device->DrawSprite(5, 5, A, 0, 0, 0, 0, 255, 255, 0));
  EXPECT_EQ(World.Calls, (std::vector<TFakeCall>{SetTextureCall(1), kSetFvf, kDrawFan}));
}

TEST_F(SpriteCallsTest, DrawingIgnoresDirect3DResults) {
  // Makes all three calls of a draw fail. DrawSprite still returns true, so its result says
  // nothing about whether Direct3D accepted the draw.
  World.Results = {{"SetTexture", D3DERR_INVALIDCALL},
                   {"SetFVF", D3DERR_INVALIDCALL},
                   {"DrawPrimitiveUP", D3DERR_INVALIDCALL}};
  EXPECT_TRUE(Draw(A));
  // The cache records the texture even though SetTexture failed.
  EXPECT_TRUE(Draw(A));
  EXPECT_EQ(World.Calls,
            (std::vector<TFakeCall>{SetTextureCall(1), kSetFvf, kDrawFan, kSetFvf, kDrawFan}));
}

// A loss reported before the quad is drawn ends the sprite there, and the
// sprite is not reported drawn.
TEST_F(SpriteCallsTest, ALossBeforeTheQuadIsNoDraw) {
  struct TCase {
    const char* LostAt;
    std::vector<TFakeCall> Expected;
  };
  for (const TCase& C :
       {TCase{"SetTexture", {SetTextureCall(1)}}, TCase{"SetFVF", {SetTextureCall(1), kSetFvf}}}) {
    SCOPED_TRACE(C.LostAt);
    ASSERT_TRUE(InitializeDevice());  // a new device each time: a lost one draws nothing
    World.NextResults = {{C.LostAt, {D3DERR_DEVICELOST}}};
    EXPECT_FALSE(Draw(A));
    EXPECT_EQ(World.Calls, C.Expected);
  }
}

// The cache holds its own reference to the texture drawn last.
TEST_F(FakeD3D9Test, BoundTextureOutlivesItsRecordUntilAnotherIsBound) {
  ASSERT_TRUE(InitializeDevice());
  const PTextureInfo A = Device->NewTexture(16, 16);
  const PTextureInfo B = Device->NewTexture(16, 16);
  ASSERT_NE(A, nullptr);
  ASSERT_NE(B, nullptr);
  // A plain pointer that holds no reference, so it may be used only while the fake texture is
  // alive.
  TFakeTexture* FakeA = World.Textures.at(1);
  Device->DrawSprite(0, 0, A, 0, 0, 0, 0, 255, 255, 100);
  // One reference belongs to the record and one to the cache.
  EXPECT_EQ(FakeA->RefCount(), 2u);

  EXPECT_TRUE(Device->DisposeTexture(A));
  // Has to end the test on failure, because the next line reads through FakeA.
  ASSERT_TRUE(World.Alive("Texture 1"));
  EXPECT_EQ(FakeA->RefCount(), 1u);

  // Cleared so that the call count at the moment of destruction starts from this draw.
  World.Calls.clear();
  Device->DrawSprite(0, 0, B, 0, 0, 0, 0, 255, 255, 100);
  EXPECT_FALSE(World.Alive("Texture 1"));
  // Given up only after the other texture went to Direct3D.
  ASSERT_FALSE(World.Calls.empty());
  EXPECT_EQ(World.Calls[0], SetTextureCall(2));
  // At least one call had been recorded when texture 1 was destroyed. As the first call is the
  // binding of texture 2, the old texture was released after it and not before.
  EXPECT_GE(World.DestroyedAfter.at("Texture 1"), 1u);
  EXPECT_EQ(World.Textures.at(2)->RefCount(), 2u);
  Device->DisposeTexture(B);
}

TEST_F(FakeD3D9Test, ShutdownKeepsTheBoundTextureAndDestructionReleasesIt) {
  ASSERT_TRUE(InitializeDevice());
  const PTextureInfo A = Device->NewTexture(16, 16);
  ASSERT_NE(A, nullptr);
  Device->DrawSprite(0, 0, A, 0, 0, 0, 0, 255, 255, 100);
  Device->DisposeTexture(A);
  Device->Shutdown();
  EXPECT_TRUE(World.Alive("Texture 1"));
  // The record has been disposed of, so the one reference left is the cache's; Shutdown did not
  // give it up.
  EXPECT_EQ(World.Textures.at(1)->RefCount(), 1u);
  Device.reset();
  // The order matters: the texture goes last, since its reference is released only when the
  // TD3DDevice itself is destroyed.
  EXPECT_EQ(World.Destroyed, (std::vector<std::string>{"Device", "Direct3D", "Texture 1"}));
}

}  // namespace
