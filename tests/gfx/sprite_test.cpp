// Sprite drawing against the recording fake: vertices to the last bit, the
// calls per draw and the bound-texture cache.
#include <array>
#include <bit>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "tests/gfx/fake_device_fixture.h"

namespace {

struct TCorner {
  float X, Y, U, V;
};

struct TVertexCase {
  const char* Name;
  std::int32_t Width, Height, TexWidth, TexHeight;  // the texture
  TDrawOrigin Origin;
  std::int32_t X, Y, SrcX, SrcY, SrcW, SrcH;
  std::uint32_t Alpha, Bright;
  std::int32_t Scale;
  std::array<TCorner, 4> Expected;  // top-left, top-right, bottom-right, bottom-left
  D3DCOLOR Diffuse;
};

void PrintTo(const TVertexCase& Case, std::ostream* Out) { *Out << Case.Name; }

// A draw origin that is neither doTopLeft nor doCenter.
constexpr TDrawOrigin kUnknownOrigin = 7;

constexpr float kU07 = 0.700000048f;  // 0.4f + 0.3f, not 7 / 10 rounded (0.699999988f)
static_assert(kU07 != 0.7f);

const TVertexCase kVertexCases[] = {
    {.Name = "RingCell",
     .Width = 500,
     .Height = 300,
     .TexWidth = 512,
     .TexHeight = 512,
     .Origin = doCenter,
     .X = 240,
     .Y = 325,
     .SrcX = 200,
     .SrcY = 100,
     .SrcW = 100,
     .SrcH = 100,
     .Alpha = 255,
     .Bright = 255,
     .Scale = 100,
     .Expected = {{{189.5f, 274.5f, 0.390625f, 0.1953125f},
                   {289.5f, 274.5f, 0.5859375f, 0.1953125f},
                   {289.5f, 374.5f, 0.5859375f, 0.390625f},
                   {189.5f, 374.5f, 0.390625f, 0.390625f}}},
     .Diffuse = 0xFFFFFFFF},
    {.Name = "RingCellBehind",
     .Width = 500,
     .Height = 300,
     .TexWidth = 512,
     .TexHeight = 512,
     .Origin = doCenter,
     .X = 240,
     .Y = 325,
     .SrcX = 200,
     .SrcY = 100,
     .SrcW = 100,
     .SrcH = 100,
     .Alpha = 185,
     .Bright = 115,
     .Scale = 65,
     .Expected = {{{207, 292, 0.390625f, 0.1953125f},
                   {272, 292, 0.5859375f, 0.1953125f},
                   {272, 357, 0.5859375f, 0.390625f},
                   {207, 357, 0.390625f, 0.390625f}}},
     .Diffuse = 0xB9737373},
    {.Name = "BackgroundTile",
     .Width = 200,
     .Height = 150,
     .TexWidth = 256,
     .TexHeight = 256,
     .Origin = doTopLeft,
     .X = -37,
     .Y = 163,
     .SrcX = 0,
     .SrcY = 0,
     .SrcW = 200,
     .SrcH = 150,
     .Alpha = 128,
     .Bright = 255,
     .Scale = 100,
     .Expected = {{{-37.5f, 162.5f, 0, 0},
                   {162.5f, 162.5f, 0.78125f, 0},
                   {162.5f, 312.5f, 0.78125f, 0.5859375f},
                   {-37.5f, 312.5f, 0, 0.5859375f}}},
     .Diffuse = 0x80FFFFFF},
    {.Name = "BackgroundTileDefaultSize",
     .Width = 200,
     .Height = 150,
     .TexWidth = 256,
     .TexHeight = 256,
     .Origin = doTopLeft,
     .X = -37,
     .Y = 163,
     .SrcX = 0,
     .SrcY = 0,
     .SrcW = 0,
     .SrcH = 0,
     .Alpha = 128,
     .Bright = 255,
     .Scale = 100,
     .Expected = {{{-37.5f, 162.5f, 0, 0},
                   {162.5f, 162.5f, 0.78125f, 0},
                   {162.5f, 312.5f, 0.78125f, 0.5859375f},
                   {-37.5f, 312.5f, 0, 0.5859375f}}},
     .Diffuse = 0x80FFFFFF},
    {.Name = "FarCoordinateFromRoundedSum",
     .Width = 10,
     .Height = 10,
     .TexWidth = 10,
     .TexHeight = 10,
     .Origin = doTopLeft,
     .X = 0,
     .Y = 0,
     .SrcX = 4,
     .SrcY = 0,
     .SrcW = 3,
     .SrcH = 10,
     .Alpha = 255,
     .Bright = 255,
     .Scale = 100,
     .Expected = {{{-0.5f, -0.5f, 0.4f, 0},
                   {2.5f, -0.5f, kU07, 0},
                   {2.5f, 9.5f, kU07, 1},
                   {-0.5f, 9.5f, 0.4f, 1}}},
     .Diffuse = 0xFFFFFFFF},
    {.Name = "ScaleZero",
     .Width = 100,
     .Height = 100,
     .TexWidth = 128,
     .TexHeight = 128,
     .Origin = doTopLeft,
     .X = 10,
     .Y = 20,
     .SrcX = 0,
     .SrcY = 0,
     .SrcW = 100,
     .SrcH = 100,
     .Alpha = 255,
     .Bright = 255,
     .Scale = 0,
     .Expected = {{{9.5f, 19.5f, 0, 0},
                   {9.5f, 19.5f, 0.78125f, 0},
                   {9.5f, 19.5f, 0.78125f, 0.78125f},
                   {9.5f, 19.5f, 0, 0.78125f}}},
     .Diffuse = 0xFFFFFFFF},
    {.Name = "NegativeScaleTopLeft",
     .Width = 100,
     .Height = 100,
     .TexWidth = 128,
     .TexHeight = 128,
     .Origin = doTopLeft,
     .X = 10,
     .Y = 20,
     .SrcX = 0,
     .SrcY = 0,
     .SrcW = 100,
     .SrcH = 100,
     .Alpha = 255,
     .Bright = 255,
     .Scale = -100,
     .Expected = {{{9.5f, 19.5f, 0, 0},
                   {-90.5f, 19.5f, 0.78125f, 0},
                   {-90.5f, -80.5f, 0.78125f, 0.78125f},
                   {9.5f, -80.5f, 0, 0.78125f}}},
     .Diffuse = 0xFFFFFFFF},
    {.Name = "NegativeScaleCentred",
     .Width = 100,
     .Height = 100,
     .TexWidth = 128,
     .TexHeight = 128,
     .Origin = doCenter,
     .X = 240,
     .Y = 325,
     .SrcX = 0,
     .SrcY = 0,
     .SrcW = 100,
     .SrcH = 100,
     .Alpha = 255,
     .Bright = 255,
     .Scale = -100,
     .Expected = {{{289.5f, 374.5f, 0, 0},
                   {189.5f, 374.5f, 0.78125f, 0},
                   {189.5f, 274.5f, 0.78125f, 0.78125f},
                   {289.5f, 274.5f, 0, 0.78125f}}},
     .Diffuse = 0xFFFFFFFF},
    {.Name = "NegativeSourceWidth",
     .Width = 500,
     .Height = 300,
     .TexWidth = 512,
     .TexHeight = 512,
     .Origin = doTopLeft,
     .X = 300,
     .Y = 20,
     .SrcX = 200,
     .SrcY = 0,
     .SrcW = -100,
     .SrcH = 100,
     .Alpha = 255,
     .Bright = 255,
     .Scale = 100,
     .Expected = {{{299.5f, 19.5f, 0.390625f, 0},
                   {199.5f, 19.5f, 0.1953125f, 0},
                   {199.5f, 119.5f, 0.1953125f, 0.1953125f},
                   {299.5f, 119.5f, 0.390625f, 0.1953125f}}},
     .Diffuse = 0xFFFFFFFF},
    {.Name = "OddSizeCentredOnWholePixels",
     .Width = 100,
     .Height = 100,
     .TexWidth = 128,
     .TexHeight = 128,
     .Origin = doCenter,
     .X = 50,
     .Y = 50,
     .SrcX = 0,
     .SrcY = 0,
     .SrcW = 99,
     .SrcH = 99,
     .Alpha = 255,
     .Bright = 255,
     .Scale = 100,
     .Expected = {{{0, 0, 0, 0},
                   {99, 0, 0.7734375f, 0},
                   {99, 99, 0.7734375f, 0.7734375f},
                   {0, 99, 0, 0.7734375f}}},
     .Diffuse = 0xFFFFFFFF},
    {.Name = "UnknownOriginDrawnTopLeft",
     .Width = 200,
     .Height = 150,
     .TexWidth = 256,
     .TexHeight = 256,
     .Origin = kUnknownOrigin,
     .X = -37,
     .Y = 163,
     .SrcX = 0,
     .SrcY = 0,
     .SrcW = 200,
     .SrcH = 150,
     .Alpha = 128,
     .Bright = 255,
     .Scale = 100,
     .Expected = {{{-37.5f, 162.5f, 0, 0},
                   {162.5f, 162.5f, 0.78125f, 0},
                   {162.5f, 312.5f, 0.78125f, 0.5859375f},
                   {-37.5f, 312.5f, 0, 0.5859375f}}},
     .Diffuse = 0x80FFFFFF},
    {.Name = "ColourWord",
     .Width = 4,
     .Height = 4,
     .TexWidth = 4,
     .TexHeight = 4,
     .Origin = doTopLeft,
     .X = 0,
     .Y = 0,
     .SrcX = 0,
     .SrcY = 0,
     .SrcW = 0,
     .SrcH = 0,
     .Alpha = 1,
     .Bright = 2,
     .Scale = 100,
     .Expected =
         {{{-0.5f, -0.5f, 0, 0}, {3.5f, -0.5f, 1, 0}, {3.5f, 3.5f, 1, 1}, {-0.5f, 3.5f, 0, 1}}},
     .Diffuse = 0x01020202},
    {.Name = "TransparentBlack",
     .Width = 4,
     .Height = 4,
     .TexWidth = 4,
     .TexHeight = 4,
     .Origin = doTopLeft,
     .X = 0,
     .Y = 0,
     .SrcX = 0,
     .SrcY = 0,
     .SrcW = 0,
     .SrcH = 0,
     .Alpha = 0,
     .Bright = 0,
     .Scale = 100,
     .Expected =
         {{{-0.5f, -0.5f, 0, 0}, {3.5f, -0.5f, 1, 0}, {3.5f, 3.5f, 1, 1}, {-0.5f, 3.5f, 0, 1}}},
     .Diffuse = 0x00000000},
};

std::array<TSpriteVertex, 4> Drawn(const std::vector<std::byte>& Bytes) {
  std::array<TSpriteVertex, 4> Vertices{};
  EXPECT_EQ(Bytes.size(), sizeof(Vertices));
  std::memcpy(Vertices.data(), Bytes.data(), std::min(Bytes.size(), sizeof(Vertices)));
  return Vertices;
}

// Bit for bit: 0.0 and -0.0 differ too.
void ExpectSameFloat(float Actual, float Expected, const char* Field, int Corner) {
  EXPECT_EQ(std::bit_cast<std::uint32_t>(Actual), std::bit_cast<std::uint32_t>(Expected))
      << Field << " of corner " << Corner << ": " << Actual << " instead of " << Expected;
}

class SpriteVertexTest : public FakeD3D9Test, public testing::WithParamInterface<TVertexCase> {};

TEST_P(SpriteVertexTest, CornersToTheLastBit) {
  const TVertexCase& C = GetParam();
  ASSERT_TRUE(InitializeDevice());
  TTextureInfo Info{C.Width, C.Height, C.TexWidth, C.TexHeight, D3DFMT_A8R8G8B8, nullptr};
  Device->SetDrawOrigin(C.Origin);
  EXPECT_TRUE(Device->DrawSprite(C.X, C.Y, &Info, C.SrcX, C.SrcY, C.SrcW, C.SrcH, C.Alpha, C.Bright,
                                 C.Scale));
  ASSERT_EQ(World.DrawnVertices.size(), 1u);
  const auto Vertices = Drawn(World.DrawnVertices[0]);
  for (int I = 0; I < 4; ++I) {
    ExpectSameFloat(Vertices[I].SX, C.Expected[I].X, "SX", I);
    ExpectSameFloat(Vertices[I].SY, C.Expected[I].Y, "SY", I);
    ExpectSameFloat(Vertices[I].SZ, 0.0f, "SZ", I);
    ExpectSameFloat(Vertices[I].RHW, 1.0f, "RHW", I);
    EXPECT_EQ(Vertices[I].Diffuse, C.Diffuse) << "corner " << I;
    ExpectSameFloat(Vertices[I].TU, C.Expected[I].U, "TU", I);
    ExpectSameFloat(Vertices[I].TV, C.Expected[I].V, "TV", I);
  }
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, SpriteVertexTest, testing::ValuesIn(kVertexCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Every sprite is drawn as these two calls, after its texture is bound.
const TFakeCall kSetFvf = SetFvfCall();
const TFakeCall kDrawFan = DrawSpriteFanCall();

class SpriteCallsTest : public FakeD3D9Test {
 protected:
  void SetUp() override {
    FakeD3D9Test::SetUp();
    ASSERT_TRUE(InitializeDevice());
    A = Device->NewTexture(64, 64);
    B = Device->NewTexture(64, 64);
    ASSERT_NE(A, nullptr);
    ASSERT_NE(B, nullptr);
    World.Calls.clear();
  }
  void TearDown() override {
    Device->DisposeTexture(A);
    Device->DisposeTexture(B);
    FakeD3D9Test::TearDown();
  }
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
  Draw(A);
  EXPECT_EQ(World.Calls, (std::vector<TFakeCall>{kSetFvf, kDrawFan}));
}

TEST_F(SpriteCallsTest, NoAllocatedSizeIsNotDrawn) {
  for (const auto& [W, H] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{0, 0}}) {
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
  EXPECT_TRUE(Draw(&Bare));
  EXPECT_TRUE(Draw(&Bare));
  EXPECT_EQ(World.Calls,
            (std::vector<TFakeCall>{SetTextureCall(0), kSetFvf, kDrawFan, kSetFvf, kDrawFan}));
}

TEST_F(SpriteCallsTest, ScaleZeroStillDraws) {
  EXPECT_TRUE(Device->DrawSprite(5, 5, A, 0, 0, 0, 0, 255, 255, 0));
  EXPECT_EQ(World.Calls, (std::vector<TFakeCall>{SetTextureCall(1), kSetFvf, kDrawFan}));
}

TEST_F(SpriteCallsTest, DrawingIgnoresDirect3DResults) {
  World.Results = {{"SetTexture", D3DERR_INVALIDCALL},
                   {"SetFVF", D3DERR_INVALIDCALL},
                   {"DrawPrimitiveUP", D3DERR_INVALIDCALL}};
  EXPECT_TRUE(Draw(A));
  // The cache records the texture even though SetTexture failed.
  EXPECT_TRUE(Draw(A));
  EXPECT_EQ(World.Calls,
            (std::vector<TFakeCall>{SetTextureCall(1), kSetFvf, kDrawFan, kSetFvf, kDrawFan}));
}

// The cache holds its own reference to the texture drawn last.
TEST_F(FakeD3D9Test, BoundTextureOutlivesItsRecordUntilAnotherIsBound) {
  ASSERT_TRUE(InitializeDevice());
  const PTextureInfo A = Device->NewTexture(16, 16);
  const PTextureInfo B = Device->NewTexture(16, 16);
  ASSERT_NE(A, nullptr);
  ASSERT_NE(B, nullptr);
  TFakeTexture* FakeA = World.Textures.at(1);
  Device->DrawSprite(0, 0, A, 0, 0, 0, 0, 255, 255, 100);
  EXPECT_EQ(FakeA->RefCount(), 2u);

  EXPECT_TRUE(Device->DisposeTexture(A));
  ASSERT_TRUE(World.Alive("Texture 1"));
  EXPECT_EQ(FakeA->RefCount(), 1u);

  World.Calls.clear();
  Device->DrawSprite(0, 0, B, 0, 0, 0, 0, 255, 255, 100);
  EXPECT_FALSE(World.Alive("Texture 1"));
  // Given up only after the other texture went to Direct3D.
  ASSERT_FALSE(World.Calls.empty());
  EXPECT_EQ(World.Calls[0], SetTextureCall(2));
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
  EXPECT_EQ(World.Textures.at(1)->RefCount(), 1u);
  Device.reset();
  EXPECT_EQ(World.Destroyed, (std::vector<std::string>{"Device", "Direct3D", "Texture 1"}));
}

}  // namespace
