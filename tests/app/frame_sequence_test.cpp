// The order and arguments of the device calls that make one frame.
#include "tests/app/frame_fixture.h"

#include <string>

namespace {

using TNames = std::vector<std::string>;

TEST_F(FrameTest, OneFrameIssuesTheFixedSequence) {
  Tick();
  // A 200 x 150 tile: rows -1..3 and columns -1..4, 5 x 6 = 30 tiles.
  TNames Expected = {"GetTextureSize", "ClearScreen", "BeginDraw", "SetBlendMode"};
  Expected.insert(Expected.end(), 30, "DrawSprite");
  Expected.push_back("SetDrawOrigin");
  Expected.insert(Expected.end(), 16, "DrawSprite");
  Expected.insert(Expected.end(), {"SetDrawOrigin", "EndDraw", "Flip"});
  // Fatal on mismatch, because the fixed indices below are valid only for this exact sequence.
  ASSERT_EQ(Recorder.Names(), Expected);

  const auto& Calls = Recorder.Calls;
  EXPECT_EQ(Calls[0], TDeviceCall{TGetTextureSizeCall{.Info = &Back}});
  EXPECT_EQ(Calls[1], TDeviceCall{TClearScreenCall{.Color = 0xFF200080}});
  EXPECT_EQ(Calls[3], TDeviceCall{TSetBlendModeCall{.Mode = bmAlphaBlend}});
  // Four opening calls take 0 to 3 and the 30 tiles 4 to 33, so the centred origin is 34; the 16
  // ring draws take 35 to 50, which puts the reset at 51.
  EXPECT_EQ(Calls[34], TDeviceCall{TSetDrawOriginCall{.Origin = doCenter}});
  EXPECT_EQ(Calls[51], TDeviceCall{TSetDrawOriginCall{.Origin = doTopLeft}});
  EXPECT_EQ(Draws(&Back).size(), 30u);
  EXPECT_EQ(Draws(&Sheet).size(), 16u);
}

TEST_F(FrameTest, EveryTickDrawsAFullFrame) {
  for (int I = 0; I < 3; ++I) {
    Tick();
    EXPECT_EQ(Recorder.Calls.size(), 4u + 30u + 1u + 16u + 3u);
  }
  // After three ticks the counter reads 2, one less than the number of ticks.
  EXPECT_EQ(FrameCount, 2);
}

TEST_F(FrameTest, WithoutBackgroundTheTilesAreSkipped) {
  BackTex = nullptr;
  Tick();
  TNames Expected = {"GetTextureSize", "ClearScreen", "BeginDraw", "SetBlendMode", "SetDrawOrigin"};
  Expected.insert(Expected.end(), 16, "DrawSprite");
  Expected.insert(Expected.end(), {"SetDrawOrigin", "EndDraw", "Flip"});
  ASSERT_EQ(Recorder.Names(), Expected);
  // The size is still queried with a null texture, so the opening calls do not change; only the 30
  // tile draws drop out.
  EXPECT_EQ(Recorder.Calls[0], TDeviceCall{TGetTextureSizeCall{.Info = nullptr}});
  EXPECT_EQ(Draws(&Sheet).size(), 16u);
}

TEST_F(FrameTest, WithoutSheetTheRingDrawsAreStillIssued) {
  SheetTex = nullptr;
  Tick();
  EXPECT_EQ(Draws(&Back).size(), 30u);
  // Ring draws carry the null sheet pointer while tiles carry Back, so filtering on null picks out
  // the ring alone.
  const auto Ring = Draws(nullptr);
  ASSERT_EQ(Ring.size(), 16u);
  // The same positions as with a sheet: only the texture is missing.
  EXPECT_EQ(Ring[14].X, 240);
  EXPECT_EQ(Ring[14].Y, 325);
}

TEST_F(FrameTest, AZeroSizedBackgroundDrawsNoTiles) {
  // BackTex stays set and the height stays 150: one zero dimension is enough to drop the tiles.
  Back.Width = 0;
  Tick();
  EXPECT_TRUE(Draws(&Back).empty());
  EXPECT_EQ(Draws(&Sheet).size(), 16u);
}

}  // namespace
