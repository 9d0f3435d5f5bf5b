// One carousel frame drawn by RenderFrame through a real TD3DDevice: the
// ring and the background tiles land where they belong.
#include <cstring>
#include <utility>

#include "app/Unit1_frame.h"
#include "tests/gfx/real_device_fixture.h"
#include "tests/support/carousel_run.h"
#include "tests/support/forwarding_device.h"
#include "tests/support/key_stubs.h"
#include "tests/support/saved_carousel_state.h"

namespace {

constexpr D3DCOLOR kClearColour = 0xFF200080;

class RealFrameTest : public RealD3D9Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitializeDevice(true));
    Sheet = PatternPicture(500, 300, 9);
    Back = PatternPicture(200, 150, 77);
    SheetTex = TextureOf(*Device, Sheet);
    BackTex = TextureOf(*Device, Back);
    ASSERT_NE(SheetTex, nullptr);
    ASSERT_NE(BackTex, nullptr);
    Textures = {SheetTex, BackTex};
    // Read the back buffer just before the frame is presented: a discarded
    // swap chain keeps nothing after.
    Recorder = std::make_unique<TForwardingDevice>(*Device);
    Recorder->Before = [this](const char* Operation) {
      if (std::strcmp(Operation, "Flip") == 0) Frame = ReadBackBuffer(*D3DDevice.Get());
    };
    StartCarouselRun(Recorder.get(), SheetTex, BackTex, &NoKeyPressed);
  }
  void TearDown() override {
    Recorder.reset();
    RealD3D9Test::TearDown();
  }

  const TSavedCarouselState Saved;  // puts the carousel back once the device has gone
  TPixelGrid Sheet, Back;
  TPixelGrid Frame;  // the back buffer as the frame was presented
  std::unique_ptr<TForwardingDevice> Recorder;
};

TEST_F(RealFrameTest, RingAndTilesWhereTheyBelong) {
  RenderFrame();
  const TPixelGrid& Shown = Frame;
  ASSERT_EQ(Shown.Width, 640);
  ASSERT_EQ(Shown.Height, 480);

  // The front item, cell 0 of the sheet, opaque and texel-exact.
  int Wrong = 0;
  for (std::int32_t Y = 0; Y < 100 && Wrong < 5; ++Y)
    for (std::int32_t X = 0; X < 100 && Wrong < 5; ++X)
      if (!SameColour(Shown.At(190 + X, 275 + Y), Sheet.At(X, Y))) {
        ++Wrong;
        ADD_FAILURE() << "front cell pixel " << 190 + X << "," << 275 + Y << ": "
                      << SameColour(Shown.At(190 + X, 275 + Y), Sheet.At(X, Y)).message();
      }

  // Tiles from (0, 0) in steps of the tile size, at half opacity over the
  // clear colour; these pixels lie clear of the ring.
  for (const auto& [X, Y] :
       {std::pair{5, 5}, std::pair{199, 5}, std::pair{200, 5}, std::pair{100, 100},
        std::pair{520, 149}, std::pair{520, 150}, std::pair{630, 10}, std::pair{520, 200},
        std::pair{300, 440}, std::pair{5, 470}, std::pair{630, 470}}) {
    const std::uint32_t Texel = Back.At(X % 200, Y % 150);
    std::uint32_t Expected = 0;
    for (int Shift : {16, 8, 0}) {
      const double T = (Texel >> Shift) & 0xFF, C = (kClearColour >> Shift) & 0xFF;
      Expected |= static_cast<std::uint32_t>((T * 128 + C * 127) / 255 + 0.5) << Shift;
    }
    EXPECT_TRUE(SameColour(Shown.At(X, Y), Expected, 1)) << "tile pixel " << X << "," << Y;
  }
}

}  // namespace
