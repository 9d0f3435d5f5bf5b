// Sprites on the runtime's Direct3D 9, read back from the back buffer
// before the frame is presented.
#include <functional>
#include <iostream>
#include <ostream>
#include <string>
#include <utility>

#include "tests/gfx/real_device_fixture.h"
#include "tests/support/case_names.h"

namespace {

// Sprites are drawn by a real TD3DDevice and the back buffer is compared with values worked out on
// the CPU from the same pattern. RealDrawingTest's SetUp makes the device and uploads the pattern,
// DrawOne runs one whole frame and returns its pixels, and ExpectSquare checks them through a
// function from texel to expected colour. The blend cases build that function from a formula per
// channel. The last two tests use the plain device fixture instead, for the size of new textures
// and for writing a picture that is too large.
constexpr D3DCOLOR kBackground = 0xFF336699;

class RealDrawingTest : public RealD3D9Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests may use Device, D3DDevice
  // and Sprite without checking them again.
  void SetUp() override {
    ASSERT_TRUE(InitializeDevice(false));
    // ExpectSquare's loops and its outside pixels count on this size of 100 x 100.
    Picture = PatternPicture(100, 100, 5);
    Sprite = TextureOf(*Device, Picture);
    ASSERT_NE(Sprite, nullptr);
    // Textures takes over the disposal; Sprite is only a second pointer to the same record.
    Textures.push_back(Sprite);
  }

  // One sprite over the background, the back buffer read before Flip.
  TPixelGrid DrawOne(TBlendMode Mode, TDrawOrigin Origin, std::int32_t X, std::int32_t Y,
                     std::uint32_t Alpha, std::uint32_t Bright) {
    // Checks here are EXPECT, not ASSERT, because a function that returns a value cannot use
    // gtest's fatal assertions.
    EXPECT_TRUE(Device->ClearScreen(kBackground));
    EXPECT_TRUE(Device->BeginDraw());
    Device->SetBlendMode(Mode);
    Device->SetDrawOrigin(Origin);
    // A source rectangle of zeros draws the whole 100 x 100 picture, even where the allocated
    // texture is larger.
    EXPECT_TRUE(Device->DrawSprite(X, Y, Sprite, 0, 0, 0, 0, Alpha, Bright, 100));
    EXPECT_TRUE(Device->EndDraw());
    // The read has to come before Flip: once presented, a discarding swap chain no longer
    // guarantees the back buffer's contents.
    TPixelGrid Screen = ReadBackBuffer(*D3DDevice.Get());
    EXPECT_TRUE(Device->Flip());
    return Screen;
  }

  // Every pixel of the sprite's square against Expected(texel), and the
  // pixels just outside it against the background. It asserts: callers
  // wrap it in ASSERT_NO_FATAL_FAILURE.
  void ExpectSquare(const TPixelGrid& Screen, std::int32_t Left, std::int32_t Top,
                    const std::function<std::uint32_t(std::uint32_t)>& Expected, int Tolerance) {
    // At does no range check, so an empty grid from a failed read must stop the test here.
    ASSERT_EQ(Screen.Width, 640);
    // Both loops end at the fifth wrong pixel, so a misplaced sprite does not report up to 10,000
    // failures.
    int Wrong = 0;
    for (std::int32_t Y = 0; Y < 100 && Wrong < 5; ++Y)
      for (std::int32_t X = 0; X < 100 && Wrong < 5; ++X) {
        const auto Same =
            SameColour(Screen.At(Left + X, Top + Y), Expected(Picture.At(X, Y)), Tolerance);
        if (!Same) {
          ++Wrong;
          ADD_FAILURE() << "pixel " << Left + X << "," << Top + Y << ": " << Same.message();
        }
      }
    // One pixel beyond each side catches a square that is too large or shifted. For a sprite at
    // 10,20 these are (9,20), (110,20), (10,19) and (10,120). The square must therefore lie at
    // least one pixel inside the screen's edges.
    for (const auto& [X, Y] : {std::pair{Left - 1, Top}, std::pair{Left + 100, Top},
                               std::pair{Left, Top - 1}, std::pair{Left, Top + 100}})
      EXPECT_TRUE(SameColour(Screen.At(X, Y), kBackground)) << "outside at " << X << "," << Y;
  }

  // The CPU's copy of what the texture was filled with, the source of every expected colour.
  TPixelGrid Picture;
  PTextureInfo Sprite = nullptr;
};

std::uint32_t AsIs(std::uint32_t Texel) { return Texel; }

std::uint32_t Channel(std::uint32_t Colour, int Shift) { return (Colour >> Shift) & 0xFF; }

// Per channel: F(texel channel, background channel), rounded to nearest.
std::function<std::uint32_t(std::uint32_t)> PerChannel(std::function<double(double, double)> F) {
  // F is captured by copy, so the returned function stays valid after PerChannel has ended. The
  // alpha byte of its result stays 0, which does no harm as SameColour compares red, green and
  // blue only.
  return [F](std::uint32_t Texel) {
    std::uint32_t Out = 0;
    for (int Shift : {16, 8, 0}) {
      // V must stay within 0 to 255, or its bits would spill into the next channel. With half
      // alpha, a red texel of 200 over the background's 51 gives (200 * 128 + 51 * 127) / 255 =
      // 125.8, stored as 126.
      const double V = F(Channel(Texel, Shift), Channel(kBackground, Shift));
      Out |= static_cast<std::uint32_t>(V + 0.5) << Shift;
    }
    return Out;
  };
}

TEST_F(RealDrawingTest, TopLeftAtScale100CopiesTexelsExactly) {
  ASSERT_NO_FATAL_FAILURE(
      ExpectSquare(DrawOne(bmOpaque, doTopLeft, 10, 20, 255, 255), 10, 20, AsIs, 0));
}

// The centre at 240,325 less half of 100 puts the top-left corner at 190,275.
TEST_F(RealDrawingTest, CentredAtScale100CopiesTexelsExactly) {
  ASSERT_NO_FATAL_FAILURE(
      ExpectSquare(DrawOne(bmOpaque, doCenter, 240, 325, 255, 255), 190, 275, AsIs, 0));
}

struct TBlendCase {
  const char* Name;
  TBlendMode Mode;
  std::uint32_t Alpha, Bright;
  std::function<double(double, double)> Expected;  // texel, background -> pixel
  // 0 where the result is a plain copy, the background or black; 1 where blending or darkening
  // leaves a fraction that the hardware may round either way.
  int Tolerance;
};

using case_names::PrintTo;

double Source(double T, double) { return T; }
double Screen(double, double B) { return B; }

class RealBlendTest : public RealDrawingTest, public testing::WithParamInterface<TBlendCase> {};

// At 300,200 the square and the pixels around it fit well inside 640 x 480.
TEST_P(RealBlendTest, GivesTheModesPixels) {
  const TBlendCase& C = GetParam();
  ASSERT_NO_FATAL_FAILURE(ExpectSquare(DrawOne(C.Mode, doTopLeft, 300, 200, C.Alpha, C.Bright), 300,
                                       200, PerChannel(C.Expected), C.Tolerance));
}

// Alpha 0 and 1 sit on either side of the alpha test's threshold. In the blends the two weights
// add up to 255, such as 64 and 191. BlendAndBright darkens the texel first and blends afterwards:
// 200 over 51 becomes 78.4, then (78.4 * 128 + 51 * 127) / 255 = 64.8, stored as 65.
INSTANTIATE_TEST_SUITE_P(
    Modes, RealBlendTest,
    testing::Values(
        TBlendCase{"OpaqueIgnoresAlpha", bmOpaque, 0, 255, Source, 0},
        TBlendCase{"AlphaTestDropsZeroAlpha", bmAlphaTest, 0, 255, Screen, 0},
        TBlendCase{"AlphaTestKeepsAlphaOne", bmAlphaTest, 1, 255, Source, 0},
        TBlendCase{"AlphaTestKeepsFullAlpha", bmAlphaTest, 255, 255, Source, 0},
        TBlendCase{"AlphaBlendHalf", bmAlphaBlend, 128, 255,
                   [](double T, double B) { return (T * 128 + B * 127) / 255; }, 1},
        TBlendCase{"AlphaBlendQuarter", bmAlphaBlend, 64, 255,
                   [](double T, double B) { return (T * 64 + B * 191) / 255; }, 1},
        TBlendCase{"AlphaBlendOpaque", bmAlphaBlend, 255, 255, Source, 0},
        TBlendCase{"AlphaBlendInvisible", bmAlphaBlend, 0, 255, Screen, 0},
        TBlendCase{"BrightHalfDarkensEvenly", bmOpaque, 255, 128,
                   [](double T, double) { return T * 128 / 255; }, 1},
        TBlendCase{"BrightZeroIsBlack", bmOpaque, 255, 0, [](double, double) { return 0.0; }, 0},
        TBlendCase{"BlendAndBright", bmAlphaBlend, 128, 100,
                   [](double T, double B) { return (T * 100 / 255 * 128 + B * 127) / 255; }, 1}),
    TCaseName());

// What this runtime allocates, and that the record describes it.
TEST_F(RealD3D9Test, NewTextureSizesOnThisRuntime) {
  ASSERT_TRUE(InitializeDevice(false));
  D3DCAPS9 Caps{};
  ASSERT_EQ(D3DDevice->GetDeviceCaps(&Caps), D3D_OK);
  // These two limits decide whether a texture may be larger than the size asked for, and so which
  // checks below apply.
  const bool Pow2 = Caps.TextureCaps & D3DPTEXTURECAPS_POW2;
  const bool Square = Caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY;
  std::cout << "TextureCaps 0x" << std::hex << Caps.TextureCaps << std::dec << " (pow2 " << Pow2
            << ", square " << Square << "), largest " << Caps.MaxTextureWidth << "x"
            << Caps.MaxTextureHeight << "\n";

  struct TCase {
    std::int32_t Width, Height;
  };
  for (const TCase C :
       {TCase{100, 100}, TCase{640, 480}, TCase{500, 300}, TCase{3, 1}, TCase{1, 1}}) {
    SCOPED_TRACE(testing::Message() << C.Width << "x" << C.Height);
    const PTextureInfo Info = Device->NewTexture(C.Width, C.Height);
    ASSERT_NE(Info, nullptr);
    // Handed over before the checks, so that a fatal failure further down still leaves the texture
    // to be disposed of.
    Textures.push_back(Info);
    D3DSURFACE_DESC Level0{};
    ASSERT_EQ(Info->Texture->GetLevelDesc(0, &Level0), D3D_OK);
    EXPECT_EQ(static_cast<std::int32_t>(Level0.Width), Info->TexWidth);
    EXPECT_EQ(static_cast<std::int32_t>(Level0.Height), Info->TexHeight);
    EXPECT_EQ(Level0.Format, D3DFMT_A8R8G8B8);
    // A managed texture can be locked directly, which ReadLevel relies on.
    EXPECT_EQ(Level0.Pool, D3DPOOL_MANAGED);
    EXPECT_GE(Info->TexWidth, C.Width);
    EXPECT_GE(Info->TexHeight, C.Height);
    // With neither limit there is no reason to round up, so the allocated size must equal the
    // request; otherwise only "at least as large" holds.
    if (!Pow2 && !Square) {
      EXPECT_EQ(Info->TexWidth, C.Width);
      EXPECT_EQ(Info->TexHeight, C.Height);
    }
  }
  // A size of 0 is a 4 x 4 texture where powers of two rule, refused elsewhere.
  const PTextureInfo Empty = Device->NewTexture(0, 0);
  if (Pow2) {
    ASSERT_NE(Empty, nullptr);
    EXPECT_EQ(Empty->TexWidth, 4);
    Textures.push_back(Empty);
  } else {
    EXPECT_EQ(Empty, nullptr);
  }
  // Beyond the largest size the runtime refuses.
  EXPECT_EQ(Device->NewTexture(static_cast<std::int32_t>(Caps.MaxTextureWidth) * 2, 1), nullptr);
}

// Level Level of Info's texture, every texel of it, top row first.
TPixelGrid ReadLevel(const TTextureInfo& Info, UINT Level) {
  TPixelGrid Picture;
  D3DSURFACE_DESC Desc{};
  D3DLOCKED_RECT Locked{};
  // If the description fails, the lock is not tried, so neither way into this branch leaves a
  // level locked. The caller then gets an empty grid of width 0.
  if (Info.Texture->GetLevelDesc(Level, &Desc) != D3D_OK ||
      Info.Texture->LockRect(Level, &Locked, nullptr, D3DLOCK_READONLY) != D3D_OK) {
    ADD_FAILURE() << "level " << Level << " cannot be read";
    return Picture;
  }
  Picture.Width = static_cast<std::int32_t>(Desc.Width);
  Picture.Height = static_cast<std::int32_t>(Desc.Height);
  for (UINT Y = 0; Y < Desc.Height; ++Y) {
    // Rows are stepped in bytes by Pitch, which may be larger than Width * 4. Each texel is read
    // as 32 bits, so the format must be a 32-bit one.
    const auto* Row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::byte*>(Locked.pBits) + std::ptrdiff_t{Locked.Pitch} * Y);
    Picture.Pixels.insert(Picture.Pixels.end(), Row, Row + Desc.Width);
  }
  // The level must be unlocked before it can be locked again or drawn from.
  Info.Texture->UnlockRect(Level);
  return Picture;
}

// A picture larger than the texture in both directions: the texture takes
// its top-left corner, and the next level of the chain stays as it was.
TEST_F(RealD3D9Test, OversizedPictureIsCutToTheTexture) {
  ASSERT_TRUE(InitializeDevice(false));
  const PTextureInfo Info = Device->NewTexture(100, 60);
  ASSERT_NE(Info, nullptr);
  Textures.push_back(Info);
  ASSERT_GT(Info->Texture->GetLevelCount(), 1u);
  // Read before the write, as there is no other record of what the level held.
  const TPixelGrid NextLevelBefore = ReadLevel(*Info, 1);

  // The excess is measured from the allocated size, not from 100 x 60. If the texture is exactly
  // 100 x 60, the picture is 109 x 67 with rows of 436 bytes, so stepping the source by the
  // texture's width would slant the result.
  const TPixelGrid Picture = PatternPicture(Info->TexWidth + 9, Info->TexHeight + 7, 3);
  EXPECT_TRUE(Device->WritePixels(Info, Picture.Pixels.data(), Picture.Width, Picture.Height, 32,
                                  Picture.Width * 4));
  const TPixelGrid Level0 = ReadLevel(*Info, 0);
  ASSERT_EQ(Level0.Width, Info->TexWidth);
  ASSERT_EQ(Level0.Height, Info->TexHeight);
  int Wrong = 0;
  // The texture is expected to be opaque whatever the pattern's top byte holds, hence the alpha of
  // 0xFF in the comparison.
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
