// The carousel's frames on a device that is lost for a while: the animation
// runs on tick by tick, and the first frame drawn after the reset is the one
// an undisturbed run draws at the same tick.
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Unit1_frame.h"
#include "gfx/d3d9_device.h"
#include "tests/support/carousel_run.h"
#include "tests/support/fake_d3d9.h"
#include "tests/support/fake_d3d9_calls.h"

namespace {

using TVertices = std::vector<std::vector<std::byte>>;  // one entry per sprite

// Right pressed before the first tick of a run, then nothing: the ring
// swings for a while, so a frame shows how far the animation has got.
bool RightWasAsked = false;
SHORT WINAPI RightPressedOnce(int VirtualKey) {
  if (VirtualKey != VK_RIGHT || RightWasAsked) return 0;
  RightWasAsked = true;
  return 1;
}

// What a run does to its device before a tick's frame (Alt+Enter, say).
using TBetweenTicks = std::function<void(TD3DDevice& Device, int Tick)>;

// The sprites of each of Ticks frames of the carousel on a new device, the
// fake answering as NextResults say; a frame that draws nothing is empty.
std::vector<TVertices> RunCarousel(int Ticks,
                                   const std::map<std::string, std::deque<HRESULT>>& NextResults,
                                   const TBetweenTicks& BetweenTicks = nullptr) {
  TFakeDeviceCarousel Carousel(FakeWindow());
  EXPECT_TRUE(Carousel.Ready());
  TD3DDevice& Device3D = Carousel.Device;
  TFakeD3D9World& World = Carousel.World;
  const PTextureInfo Sheet = Device3D.NewTexture(500, 300);
  const PTextureInfo Back = Device3D.NewTexture(64, 48);
  StartCarouselRun(&Device3D, Sheet, Back, &RightPressedOnce);
  RightWasAsked = false;
  World.NextResults = NextResults;

  std::vector<TVertices> Frames;
  for (int Tick = 0; Tick < Ticks; ++Tick) {
    if (BetweenTicks) BetweenTicks(Device3D, Tick);
    const std::size_t Before = World.DrawnVertices.size();
    // As the form's timer does: the frame's start, then the frame.
    Device3D.StartFrame();
    RenderFrame();
    Frames.emplace_back(World.DrawnVertices.begin() + static_cast<std::ptrdiff_t>(Before),
                        World.DrawnVertices.end());
  }
  Device3D.DisposeTexture(BackTex);
  Device3D.DisposeTexture(SheetTex);
  return Frames;
}

TEST(DeviceLossFrameTest, FirstFrameAfterTheResetShowsWhereTheAnimationHasGot) {
  const std::vector<TVertices> Undisturbed = RunCarousel(8, {});
  // Lost at the second tick's present, still lost at the next two, reset at the fifth.
  const std::vector<TVertices> Disturbed = RunCarousel(
      8, {{"Present", {D3D_OK, D3DERR_DEVICELOST}},
          {"TestCooperativeLevel", {D3DERR_DEVICELOST, D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET}}});
  ASSERT_EQ(Disturbed.size(), Undisturbed.size());
  for (std::size_t Tick = 0; Tick < Undisturbed.size(); ++Tick) {
    SCOPED_TRACE(testing::Message() << "tick " << Tick + 1);
    const bool Lost = Tick == 2 || Tick == 3;
    ASSERT_FALSE(Undisturbed[Tick].empty());
    // Vertices compared bit for bit; a mismatch is told by sprite counts, not dumped.
    if (Lost) EXPECT_TRUE(Disturbed[Tick].empty()) << Disturbed[Tick].size() << " sprites drawn";
    else
      EXPECT_TRUE(Disturbed[Tick] == Undisturbed[Tick])
          << Disturbed[Tick].size() << " sprites against " << Undisturbed[Tick].size();
  }
  // The step's swing is still under way at the reset: each tick draws another ring.
  EXPECT_FALSE(Undisturbed[4] == Undisturbed[5]);
}

// Switched to the window and back in the middle of the swing: the first
// frame in each mode is the one an undisturbed run draws at that tick.
TEST(DeviceLossFrameTest, FramesAfterASwitchAreThoseOfTheTickReached) {
  const std::vector<TVertices> Undisturbed = RunCarousel(8, {});
  int Switches = 0;
  const std::vector<TVertices> Switched = RunCarousel(8, {}, [&](TD3DDevice& Device3D, int Tick) {
    if (Tick == 3 || Tick == 5)
      Switches += Device3D.SwitchTo(OtherMode(Device3D.Mode())) == TModeSwitch::Made ? 1 : 0;
  });
  EXPECT_EQ(Switches, 2);
  ASSERT_EQ(Switched.size(), Undisturbed.size());
  for (std::size_t Tick = 0; Tick < Undisturbed.size(); ++Tick) {
    SCOPED_TRACE(testing::Message() << "tick " << Tick + 1);
    ASSERT_FALSE(Undisturbed[Tick].empty());
    EXPECT_TRUE(Switched[Tick] == Undisturbed[Tick])
        << Switched[Tick].size() << " sprites against " << Undisturbed[Tick].size();
  }
}

}  // namespace
