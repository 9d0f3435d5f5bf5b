// Sprites on the runtime's Direct3D 9, read back from the back buffer
// before the frame is presented.
#include <functional>
#include <iostream>
#include <ostream>
#include <string>
#include <utility>

#include "tests/gfx/real_device_fixture.h"

namespace {

constexpr D3DCOLOR kBackground = 0xFF336699;

class RealDrawingTest : public RealD3D9Test {
 protected:
  void SetUp() override {
    InitializeDevice(false);
    if (HasFatalFailure()) return;
    Picture = PatternPicture(100, 100, 5);
    Sprite = TextureOf(*Device, Picture);
    ASSERT_NE(Sprite, nullptr);
    Textures.push_back(Sprite);
  }

  // One sprite over the background, the back buffer read before Flip.
  TPicture DrawOne(TBlendMode Mode, TDrawOrigin Origin, std::int32_t X, std::int32_t Y,
                   std::uint32_t Alpha, std::uint32_t Bright) {
    EXPECT_TRUE(Device->ClearScreen(kBackground));
    EXPECT_TRUE(Device->BeginDraw());
    Device->SetBlendMode(Mode);
    Device->SetDrawOrigin(Origin);
    EXPECT_TRUE(Device->DrawSprite(X, Y, Sprite, 0, 0, 0, 0, Alpha, Bright, 100));
    EXPECT_TRUE(Device->EndDraw());
    TPicture screen = ReadBackBuffer(*D3DDevice.Get());
    EXPECT_TRUE(Device->Flip());
    return screen;
  }

  // Every pixel of the sprite's square against Expected(texel), and the
  // pixels just outside it against the background.
  void ExpectSquare(const TPicture& Screen, std::int32_t Left, std::int32_t Top,
                    const std::function<std::uint32_t(std::uint32_t)>& Expected, int Tolerance) {
    ASSERT_EQ(Screen.Width, 640);
    int wrong = 0;
    for (std::int32_t y = 0; y < 100 && wrong < 5; ++y)
      for (std::int32_t x = 0; x < 100 && wrong < 5; ++x) {
        const auto same =
            SameColour(Screen.At(Left + x, Top + y), Expected(Picture.At(x, y)), Tolerance);
        if (!same) {
          ++wrong;
          ADD_FAILURE() << "pixel " << Left + x << "," << Top + y << ": " << same.message();
        }
      }
    for (const auto& [x, y] : {std::pair{Left - 1, Top}, std::pair{Left + 100, Top},
                               std::pair{Left, Top - 1}, std::pair{Left, Top + 100}})
      EXPECT_TRUE(SameColour(Screen.At(x, y), kBackground)) << "outside at " << x << "," << y;
  }

  TPicture Picture;
  PTextureInfo Sprite = nullptr;
};

std::uint32_t AsIs(std::uint32_t Texel) { return Texel; }

std::uint32_t Channel(std::uint32_t Colour, int Shift) { return (Colour >> Shift) & 0xFF; }

// Per channel: F(texel channel, background channel), rounded to nearest.
std::function<std::uint32_t(std::uint32_t)> PerChannel(std::function<double(double, double)> F) {
  return [F](std::uint32_t Texel) {
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
      const double v = F(Channel(Texel, shift), Channel(kBackground, shift));
      out |= static_cast<std::uint32_t>(v + 0.5) << shift;
    }
    return out;
  };
}

TEST_F(RealDrawingTest, TopLeftAtScale100CopiesTexelsExactly) {
  ExpectSquare(DrawOne(bmOpaque, doTopLeft, 10, 20, 255, 255), 10, 20, AsIs, 0);
}

TEST_F(RealDrawingTest, CentredAtScale100CopiesTexelsExactly) {
  ExpectSquare(DrawOne(bmOpaque, doCenter, 240, 325, 255, 255), 190, 275, AsIs, 0);
}

struct BlendCase {
  const char* Name;
  TBlendMode Mode;
  std::uint32_t Alpha, Bright;
  std::function<double(double, double)> Expected;  // texel, background -> pixel
  int Tolerance;
};

void PrintTo(const BlendCase& Case, std::ostream* Out) { *Out << Case.Name; }

double Source(double T, double) { return T; }
double Screen(double, double B) { return B; }

class RealBlendTest : public RealDrawingTest, public testing::WithParamInterface<BlendCase> {};

TEST_P(RealBlendTest, GivesTheModesPixels) {
  const BlendCase& c = GetParam();
  ExpectSquare(DrawOne(c.Mode, doTopLeft, 300, 200, c.Alpha, c.Bright), 300, 200,
               PerChannel(c.Expected), c.Tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RealBlendTest,
    testing::Values(
        BlendCase{"OpaqueIgnoresAlpha", bmOpaque, 0, 255, Source, 0},
        BlendCase{"AlphaTestDropsZeroAlpha", bmAlphaTest, 0, 255, Screen, 0},
        BlendCase{"AlphaTestKeepsAlphaOne", bmAlphaTest, 1, 255, Source, 0},
        BlendCase{"AlphaTestKeepsFullAlpha", bmAlphaTest, 255, 255, Source, 0},
        BlendCase{"AlphaBlendHalf", bmAlphaBlend, 128, 255,
                  [](double T, double B) { return (T * 128 + B * 127) / 255; }, 1},
        BlendCase{"AlphaBlendQuarter", bmAlphaBlend, 64, 255,
                  [](double T, double B) { return (T * 64 + B * 191) / 255; }, 1},
        BlendCase{"AlphaBlendOpaque", bmAlphaBlend, 255, 255, Source, 0},
        BlendCase{"AlphaBlendInvisible", bmAlphaBlend, 0, 255, Screen, 0},
        BlendCase{"BrightHalfDarkensEvenly", bmOpaque, 255, 128,
                  [](double T, double) { return T * 128 / 255; }, 1},
        BlendCase{"BrightZeroIsBlack", bmOpaque, 255, 0, [](double, double) { return 0.0; }, 0},
        BlendCase{"BlendAndBright", bmAlphaBlend, 128, 100,
                  [](double T, double B) { return (T * 100 / 255 * 128 + B * 127) / 255; }, 1}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// What this runtime allocates, and that the record describes it.
TEST_F(RealD3D9Test, NewTextureSizesOnThisRuntime) {
  InitializeDevice(false);
  D3DCAPS9 caps{};
  ASSERT_EQ(D3DDevice->GetDeviceCaps(&caps), D3D_OK);
  const bool pow2 = caps.TextureCaps & D3DPTEXTURECAPS_POW2;
  const bool square = caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY;
  std::cout << "TextureCaps 0x" << std::hex << caps.TextureCaps << std::dec << " (pow2 " << pow2
            << ", square " << square << "), largest " << caps.MaxTextureWidth << "x"
            << caps.MaxTextureHeight << "\n";

  struct Case {
    std::int32_t Width, Height;
  };
  for (const Case c : {Case{100, 100}, Case{640, 480}, Case{500, 300}, Case{3, 1}, Case{1, 1}}) {
    SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height);
    const PTextureInfo info = Device->NewTexture(c.Width, c.Height);
    ASSERT_NE(info, nullptr);
    Textures.push_back(info);
    D3DSURFACE_DESC level0{};
    ASSERT_EQ(info->Texture->GetLevelDesc(0, &level0), D3D_OK);
    EXPECT_EQ(static_cast<std::int32_t>(level0.Width), info->TexWidth);
    EXPECT_EQ(static_cast<std::int32_t>(level0.Height), info->TexHeight);
    EXPECT_EQ(level0.Format, D3DFMT_A8R8G8B8);
    EXPECT_EQ(level0.Pool, D3DPOOL_MANAGED);
    EXPECT_GE(info->TexWidth, c.Width);
    EXPECT_GE(info->TexHeight, c.Height);
    if (!pow2 && !square) {
      EXPECT_EQ(info->TexWidth, c.Width);
      EXPECT_EQ(info->TexHeight, c.Height);
    }
  }
  // A size of 0 is a 4 x 4 texture where powers of two rule, refused elsewhere.
  const PTextureInfo empty = Device->NewTexture(0, 0);
  if (pow2) {
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->TexWidth, 4);
    Textures.push_back(empty);
  } else {
    EXPECT_EQ(empty, nullptr);
  }
  // Beyond the largest size the runtime refuses.
  EXPECT_EQ(Device->NewTexture(static_cast<std::int32_t>(caps.MaxTextureWidth) * 2, 1), nullptr);
}

// Level Level of Info's texture, every texel of it, top row first.
TPicture ReadLevel(const TTextureInfo& Info, UINT Level) {
  TPicture Picture;
  D3DSURFACE_DESC Desc{};
  D3DLOCKED_RECT Locked{};
  if (Info.Texture->GetLevelDesc(Level, &Desc) != D3D_OK ||
      Info.Texture->LockRect(Level, &Locked, nullptr, D3DLOCK_READONLY) != D3D_OK) {
    ADD_FAILURE() << "level " << Level << " cannot be read";
    return Picture;
  }
  Picture.Width = static_cast<std::int32_t>(Desc.Width);
  Picture.Height = static_cast<std::int32_t>(Desc.Height);
  for (UINT Y = 0; Y < Desc.Height; ++Y) {
    const auto* Row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::byte*>(Locked.pBits) + std::ptrdiff_t{Locked.Pitch} * Y);
    Picture.Pixels.insert(Picture.Pixels.end(), Row, Row + Desc.Width);
  }
  Info.Texture->UnlockRect(Level);
  return Picture;
}

// A picture larger than the texture in both directions: the texture takes
// its top-left corner, and the next level of the chain stays as it was.
TEST_F(RealD3D9Test, OversizedPictureIsCutToTheTexture) {
  InitializeDevice(false);
  const PTextureInfo Info = Device->NewTexture(100, 60);
  ASSERT_NE(Info, nullptr);
  Textures.push_back(Info);
  ASSERT_GT(Info->Texture->GetLevelCount(), 1u);
  const TPicture NextLevelBefore = ReadLevel(*Info, 1);

  const TPicture Picture = PatternPicture(Info->TexWidth + 9, Info->TexHeight + 7, 3);
  EXPECT_TRUE(Device->WritePixels(Info, Picture.Pixels.data(), Picture.Width, Picture.Height, 32,
                                  Picture.Width * 4));
  const TPicture Level0 = ReadLevel(*Info, 0);
  ASSERT_EQ(Level0.Width, Info->TexWidth);
  ASSERT_EQ(Level0.Height, Info->TexHeight);
  int Wrong = 0;
  for (std::int32_t Y = 0; Y < Level0.Height && Wrong < 5; ++Y)
    for (std::int32_t X = 0; X < Level0.Width && Wrong < 5; ++X)
      if (Level0.At(X, Y) != (Picture.At(X, Y) | 0xFF000000u)) {
        ++Wrong;
        ADD_FAILURE() << "texel " << X << "," << Y << std::hex << ": 0x" << Level0.At(X, Y)
                      << " instead of 0x" << (Picture.At(X, Y) | 0xFF000000u);
      }
  EXPECT_EQ(ReadLevel(*Info, 1).Pixels, NextLevelBefore.Pixels);
}

}  // namespace
