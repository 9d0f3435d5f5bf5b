// The frame benchmark's peer: one carousel frame captured from TD3DDevice
// on the recording fake and replayed straight on a Direct3D device makes
// exactly the calls our device made, vertices to the last bit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/frame/frame_stream.h"
#include "tests/support/fake_d3d9_calls.h"

namespace {

const std::string kAssets = CAROUSEL_ASSETS_DIR;

class FrameStreamTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto Captured = CaptureCarouselFrame(FakeWindow(), D3DPTEXTURECAPS_POW2,
                                               kAssets + "/cardring.bmp", kAssets + "/back.bmp");
    ASSERT_TRUE(Captured.has_value());
    Log = *Captured;
  }

  TFakeD3D9World Log;
};

// Clear, the scene with the tiles and then the ring, each texture bound
// once (the sheet is texture 1, the tile texture 2), and the present.
TEST_F(FrameStreamTest, CapturesOneSteadyFrame) {
  std::vector<TFakeCall> Expected{ClearCall(0xFF200080), BeginSceneCall(), SetTextureCall(2)};
  Expected = Join(Expected, SpriteDrawCalls(117));  // a 64 x 64 tile: 9 rows of 13
  Expected.push_back(SetTextureCall(1));
  Expected = Join(Expected, SpriteDrawCalls(16));
  Expected.insert(Expected.end(), {EndSceneCall(), PresentCall()});
  EXPECT_EQ(Log.Calls, Expected);
  EXPECT_EQ(Log.DrawnVertices.size(), 133u);
}

TEST_F(FrameStreamTest, ReplayMakesTheCapturedCalls) {
  auto Stream = TFrameStream::FromLog(Log);
  ASSERT_TRUE(Stream.has_value());
  EXPECT_EQ(Stream->Draws(), 133u);

  TFakeD3D9World Replayed;
  auto* Target = new TFakeDevice(Replayed);
  IDirect3DTexture9* Textures[2] = {};
  for (IDirect3DTexture9*& Texture : Textures)
    Target->CreateTexture(4, 4, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &Texture, nullptr);
  Replayed.Calls.clear();
  Stream->BindTextures({{1, Textures[0]}, {2, Textures[1]}});
  Stream->Replay(*Target);

  EXPECT_EQ(Replayed.Calls, Log.Calls);
  EXPECT_EQ(Replayed.DrawnVertices, Log.DrawnVertices);
  for (IDirect3DTexture9* Texture : Textures) Texture->Release();
  Target->Release();
}

TEST_F(FrameStreamTest, RefusesCallsAFrameDoesNotMake) {
  Log.Calls.push_back(CreateTextureCall(4, 4));
  EXPECT_FALSE(TFrameStream::FromLog(Log).has_value());
}

}  // namespace
