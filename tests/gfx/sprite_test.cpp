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

struct Corner {
  float X, Y, U, V;
};

struct VertexCase {
  const char* Name;
  std::int32_t Width, Height, TexWidth, TexHeight;  // the texture
  TDrawOrigin Origin;
  std::int32_t X, Y, SrcX, SrcY, SrcW, SrcH;
  std::uint32_t Alpha, Bright;
  std::int32_t Scale;
  std::array<Corner, 4> Expected;  // top-left, top-right, bottom-right, bottom-left
  D3DCOLOR Diffuse;
};

void PrintTo(const VertexCase& Case, std::ostream* Out) { *Out << Case.Name; }

constexpr float kU07 = 0.700000048f;  // 0.4f + 0.3f, not 7 / 10 rounded (0.699999988f)
static_assert(kU07 != 0.7f);

const VertexCase kVertexCases[] = {
    {"RingCell",
     500,
     300,
     512,
     512,
     doCenter,
     240,
     325,
     200,
     100,
     100,
     100,
     255,
     255,
     100,
     {{{189.5f, 274.5f, 0.390625f, 0.1953125f},
       {289.5f, 274.5f, 0.5859375f, 0.1953125f},
       {289.5f, 374.5f, 0.5859375f, 0.390625f},
       {189.5f, 374.5f, 0.390625f, 0.390625f}}},
     0xFFFFFFFF},
    {"RingCellBehind",
     500,
     300,
     512,
     512,
     doCenter,
     240,
     325,
     200,
     100,
     100,
     100,
     185,
     115,
     65,
     {{{207, 292, 0.390625f, 0.1953125f},
       {272, 292, 0.5859375f, 0.1953125f},
       {272, 357, 0.5859375f, 0.390625f},
       {207, 357, 0.390625f, 0.390625f}}},
     0xB9737373},
    {"BackgroundTile",
     200,
     150,
     256,
     256,
     doTopLeft,
     -37,
     163,
     0,
     0,
     200,
     150,
     128,
     255,
     100,
     {{{-37.5f, 162.5f, 0, 0},
       {162.5f, 162.5f, 0.78125f, 0},
       {162.5f, 312.5f, 0.78125f, 0.5859375f},
       {-37.5f, 312.5f, 0, 0.5859375f}}},
     0x80FFFFFF},
    {"BackgroundTileDefaultSize",
     200,
     150,
     256,
     256,
     doTopLeft,
     -37,
     163,
     0,
     0,
     0,
     0,
     128,
     255,
     100,
     {{{-37.5f, 162.5f, 0, 0},
       {162.5f, 162.5f, 0.78125f, 0},
       {162.5f, 312.5f, 0.78125f, 0.5859375f},
       {-37.5f, 312.5f, 0, 0.5859375f}}},
     0x80FFFFFF},
    {"FarCoordinateFromRoundedSum",
     10,
     10,
     10,
     10,
     doTopLeft,
     0,
     0,
     4,
     0,
     3,
     10,
     255,
     255,
     100,
     {{{-0.5f, -0.5f, 0.4f, 0},
       {2.5f, -0.5f, kU07, 0},
       {2.5f, 9.5f, kU07, 1},
       {-0.5f, 9.5f, 0.4f, 1}}},
     0xFFFFFFFF},
    {"ScaleZero",
     100,
     100,
     128,
     128,
     doTopLeft,
     10,
     20,
     0,
     0,
     100,
     100,
     255,
     255,
     0,
     {{{9.5f, 19.5f, 0, 0},
       {9.5f, 19.5f, 0.78125f, 0},
       {9.5f, 19.5f, 0.78125f, 0.78125f},
       {9.5f, 19.5f, 0, 0.78125f}}},
     0xFFFFFFFF},
    {"NegativeScaleTopLeft",
     100,
     100,
     128,
     128,
     doTopLeft,
     10,
     20,
     0,
     0,
     100,
     100,
     255,
     255,
     -100,
     {{{9.5f, 19.5f, 0, 0},
       {-90.5f, 19.5f, 0.78125f, 0},
       {-90.5f, -80.5f, 0.78125f, 0.78125f},
       {9.5f, -80.5f, 0, 0.78125f}}},
     0xFFFFFFFF},
    {"NegativeScaleCentred",
     100,
     100,
     128,
     128,
     doCenter,
     240,
     325,
     0,
     0,
     100,
     100,
     255,
     255,
     -100,
     {{{289.5f, 374.5f, 0, 0},
       {189.5f, 374.5f, 0.78125f, 0},
       {189.5f, 274.5f, 0.78125f, 0.78125f},
       {289.5f, 274.5f, 0, 0.78125f}}},
     0xFFFFFFFF},
    {"NegativeSourceWidth",
     500,
     300,
     512,
     512,
     doTopLeft,
     300,
     20,
     200,
     0,
     -100,
     100,
     255,
     255,
     100,
     {{{299.5f, 19.5f, 0.390625f, 0},
       {199.5f, 19.5f, 0.1953125f, 0},
       {199.5f, 119.5f, 0.1953125f, 0.1953125f},
       {299.5f, 119.5f, 0.390625f, 0.1953125f}}},
     0xFFFFFFFF},
    {"OddSizeCentredOnWholePixels",
     100,
     100,
     128,
     128,
     doCenter,
     50,
     50,
     0,
     0,
     99,
     99,
     255,
     255,
     100,
     {{{0, 0, 0, 0},
       {99, 0, 0.7734375f, 0},
       {99, 99, 0.7734375f, 0.7734375f},
       {0, 99, 0, 0.7734375f}}},
     0xFFFFFFFF},
    {"UnknownOriginDrawnTopLeft",
     200,
     150,
     256,
     256,
     7,
     -37,
     163,
     0,
     0,
     200,
     150,
     128,
     255,
     100,
     {{{-37.5f, 162.5f, 0, 0},
       {162.5f, 162.5f, 0.78125f, 0},
       {162.5f, 312.5f, 0.78125f, 0.5859375f},
       {-37.5f, 312.5f, 0, 0.5859375f}}},
     0x80FFFFFF},
    {"ColourWord",
     4,
     4,
     4,
     4,
     doTopLeft,
     0,
     0,
     0,
     0,
     0,
     0,
     1,
     2,
     100,
     {{{-0.5f, -0.5f, 0, 0}, {3.5f, -0.5f, 1, 0}, {3.5f, 3.5f, 1, 1}, {-0.5f, 3.5f, 0, 1}}},
     0x01020202},
    {"TransparentBlack",
     4,
     4,
     4,
     4,
     doTopLeft,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     100,
     {{{-0.5f, -0.5f, 0, 0}, {3.5f, -0.5f, 1, 0}, {3.5f, 3.5f, 1, 1}, {-0.5f, 3.5f, 0, 1}}},
     0x00000000},
};

std::array<TSpriteVertex, 4> Drawn(const std::vector<std::byte>& Bytes) {
  std::array<TSpriteVertex, 4> vertices{};
  EXPECT_EQ(Bytes.size(), sizeof(vertices));
  std::memcpy(vertices.data(), Bytes.data(), std::min(Bytes.size(), sizeof(vertices)));
  return vertices;
}

// Bit for bit: 0.0 and -0.0 differ too.
void ExpectSameFloat(float Actual, float Expected, const char* Field, int Corner) {
  EXPECT_EQ(std::bit_cast<std::uint32_t>(Actual), std::bit_cast<std::uint32_t>(Expected))
      << Field << " of corner " << Corner << ": " << Actual << " instead of " << Expected;
}

class SpriteVertexTest : public FakeD3D9Test, public testing::WithParamInterface<VertexCase> {};

TEST_P(SpriteVertexTest, CornersToTheLastBit) {
  const VertexCase& c = GetParam();
  InitializeDevice();
  TTextureInfo info{c.Width, c.Height, c.TexWidth, c.TexHeight, D3DFMT_A8R8G8B8, nullptr};
  Device->SetDrawOrigin(c.Origin);
  EXPECT_TRUE(Device->DrawSprite(c.X, c.Y, &info, c.SrcX, c.SrcY, c.SrcW, c.SrcH, c.Alpha, c.Bright,
                                 c.Scale));
  ASSERT_EQ(World.DrawnVertices.size(), 1u);
  const auto vertices = Drawn(World.DrawnVertices[0]);
  for (int i = 0; i < 4; ++i) {
    ExpectSameFloat(vertices[i].SX, c.Expected[i].X, "SX", i);
    ExpectSameFloat(vertices[i].SY, c.Expected[i].Y, "SY", i);
    ExpectSameFloat(vertices[i].SZ, 0.0f, "SZ", i);
    ExpectSameFloat(vertices[i].RHW, 1.0f, "RHW", i);
    EXPECT_EQ(vertices[i].Diffuse, c.Diffuse) << "corner " << i;
    ExpectSameFloat(vertices[i].TU, c.Expected[i].U, "TU", i);
    ExpectSameFloat(vertices[i].TV, c.Expected[i].V, "TV", i);
  }
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, SpriteVertexTest, testing::ValuesIn(kVertexCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

const TFakeCall kSetFvf{"SetFVF", {0x144}};
const TFakeCall kDrawFan{"DrawPrimitiveUP", {D3DPT_TRIANGLEFAN, 2, 28}};

TFakeCall SetTexture(std::uint64_t Id) { return {"SetTexture", {0, Id}}; }

class SpriteCallsTest : public FakeD3D9Test {
 protected:
  void SetUp() override {
    FakeD3D9Test::SetUp();
    InitializeDevice();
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
            (std::vector<TFakeCall>{SetTexture(1), kSetFvf, kDrawFan, kSetFvf, kDrawFan}));
}

TEST_F(SpriteCallsTest, AlternatingTexturesAreBoundEveryTime) {
  Draw(A);
  Draw(B);
  Draw(A);
  EXPECT_EQ(World.Calls,
            (std::vector<TFakeCall>{SetTexture(1), kSetFvf, kDrawFan, SetTexture(2), kSetFvf,
                                    kDrawFan, SetTexture(1), kSetFvf, kDrawFan}));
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
  for (const auto& [w, h] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{0, 0}}) {
    TTextureInfo empty{w, h, w, h, D3DFMT_A8R8G8B8, A->Texture};
    EXPECT_FALSE(Draw(&empty));
    EXPECT_FALSE(Device->DrawSprite(0, 0, &empty, 0, 0, 10, 10, 255, 255, 100));
  }
  EXPECT_TRUE(World.Calls.empty());
}

TEST_F(SpriteCallsTest, RecordWithoutTextureUnbindsTheStage) {
  TTextureInfo bare{8, 8, 8, 8, D3DFMT_A8R8G8B8, nullptr};
  EXPECT_TRUE(Draw(&bare));  // nothing bound yet: nothing to unbind
  Draw(A);
  World.Calls.clear();
  EXPECT_TRUE(Draw(&bare));
  EXPECT_TRUE(Draw(&bare));
  EXPECT_EQ(World.Calls,
            (std::vector<TFakeCall>{SetTexture(0), kSetFvf, kDrawFan, kSetFvf, kDrawFan}));
}

TEST_F(SpriteCallsTest, ScaleZeroStillDraws) {
  EXPECT_TRUE(Device->DrawSprite(5, 5, A, 0, 0, 0, 0, 255, 255, 0));
  EXPECT_EQ(World.Calls, (std::vector<TFakeCall>{SetTexture(1), kSetFvf, kDrawFan}));
}

TEST_F(SpriteCallsTest, DrawingIgnoresDirect3DResults) {
  World.Results = {{"SetTexture", D3DERR_INVALIDCALL},
                   {"SetFVF", D3DERR_INVALIDCALL},
                   {"DrawPrimitiveUP", D3DERR_INVALIDCALL}};
  EXPECT_TRUE(Draw(A));
  // The cache records the texture even though SetTexture failed.
  EXPECT_TRUE(Draw(A));
  EXPECT_EQ(World.Calls,
            (std::vector<TFakeCall>{SetTexture(1), kSetFvf, kDrawFan, kSetFvf, kDrawFan}));
}

// The cache holds its own reference to the texture drawn last.
TEST_F(FakeD3D9Test, BoundTextureOutlivesItsRecordUntilAnotherIsBound) {
  InitializeDevice();
  const PTextureInfo a = Device->NewTexture(16, 16);
  const PTextureInfo b = Device->NewTexture(16, 16);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  TFakeTexture* fakeA = World.Textures.at(1);
  Device->DrawSprite(0, 0, a, 0, 0, 0, 0, 255, 255, 100);
  EXPECT_EQ(fakeA->RefCount(), 2u);

  EXPECT_TRUE(Device->DisposeTexture(a));
  ASSERT_TRUE(World.Alive("Texture 1"));
  EXPECT_EQ(fakeA->RefCount(), 1u);

  World.Calls.clear();
  Device->DrawSprite(0, 0, b, 0, 0, 0, 0, 255, 255, 100);
  EXPECT_FALSE(World.Alive("Texture 1"));
  // Given up only after the other texture went to Direct3D.
  ASSERT_FALSE(World.Calls.empty());
  EXPECT_EQ(World.Calls[0], SetTexture(2));
  EXPECT_GE(World.DestroyedAfter.at("Texture 1"), 1u);
  EXPECT_EQ(World.Textures.at(2)->RefCount(), 2u);
  Device->DisposeTexture(b);
}

TEST_F(FakeD3D9Test, ShutdownKeepsTheBoundTextureAndDestructionReleasesIt) {
  InitializeDevice();
  const PTextureInfo a = Device->NewTexture(16, 16);
  ASSERT_NE(a, nullptr);
  Device->DrawSprite(0, 0, a, 0, 0, 0, 0, 255, 255, 100);
  Device->DisposeTexture(a);
  Device->Shutdown();
  EXPECT_TRUE(World.Alive("Texture 1"));
  EXPECT_EQ(World.Textures.at(1)->RefCount(), 1u);
  Device.reset();
  EXPECT_EQ(World.Destroyed, (std::vector<std::string>{"Device", "Direct3D", "Texture 1"}));
}

}  // namespace
