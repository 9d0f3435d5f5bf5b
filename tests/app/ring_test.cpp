// Positions, sizes and shading of the sixteen ring draws.
#include "tests/app/frame_fixture.h"

#include <cmath>

namespace {

// At rest with item 0 in front: back to front, right-hand slot first.
const std::vector<TRingDraw> kRingAtRest = {
    {274, 177, 200, 100, 65, 185, 115}, {206, 177, 300, 100, 65, 185, 115},
    {340, 189, 100, 100, 70, 195, 135}, {140, 189, 400, 100, 70, 195, 135},
    {392, 212, 0, 100, 75, 205, 155},   {88, 212, 0, 200, 75, 205, 155},
    {419, 242, 400, 0, 80, 215, 175},   {61, 242, 100, 200, 80, 215, 175},
    {416, 273, 300, 0, 85, 225, 195},   {64, 273, 200, 200, 85, 225, 195},
    {381, 300, 200, 0, 90, 235, 215},   {99, 300, 300, 200, 90, 235, 215},
    {319, 319, 100, 0, 95, 245, 235},   {161, 319, 400, 200, 95, 245, 235},
    {240, 325, 0, 0, 100, 255, 255},    {240, 325, 0, 0, 100, 255, 255},
};

TEST_F(FrameTest, RingAtRest) {
  Tick();
  const auto ring = TRingDraws();
  ASSERT_EQ(ring.size(), kRingAtRest.size());
  for (size_t n = 0; n < ring.size(); ++n) EXPECT_EQ(ring[n], kRingAtRest[n]) << "draw " << n;
  for (const auto& call : Draws(&Sheet)) {
    EXPECT_EQ(call.Args[4], 100);  // SrcW
    EXPECT_EQ(call.Args[5], 100);  // SrcH
  }
}

// How the x87 unit rounds while a frame is computed.
enum TPrecision { prDefault, prSingle };

// One tick with the x87 unit at Precision; single precision is what a
// Direct3D device created without FPU preservation leaves behind.
void TickAt(FrameTest& Test, TPrecision Precision) {
  unsigned short Saved = 0;
  asm volatile("fnstcw %0" : "=m"(Saved));
  const unsigned short Single = static_cast<unsigned short>(Saved & ~0x0300u);
  if (Precision == prSingle) asm volatile("fldcw %0" : : "m"(Single));
  Test.Tick();
  asm volatile("fldcw %0" : : "m"(Saved));
}

// Direct3D may leave the x87 unit in single precision; the ring must not move.
TEST_F(FrameTest, RingAtRestUnderSinglePrecisionControlWord) {
  TickAt(*this, prSingle);
  EXPECT_EQ(TRingDraws(), kRingAtRest);
}

TEST_F(FrameTest, ItemsFollowTheFrontIndex) {
  CurIndex = 7;
  Tick();
  const auto ring = TRingDraws();
  ASSERT_EQ(ring.size(), 16u);
  // Pass 0, slot 7 shows item (7 + 7) mod 15 = 14; the front shows item 7.
  EXPECT_EQ(ring[0].SrcX, 400);
  EXPECT_EQ(ring[0].SrcY, 200);
  EXPECT_EQ(ring[14].SrcX, 200);
  EXPECT_EQ(ring[14].SrcY, 100);
  EXPECT_EQ(ring[15], ring[14]);
}

// sin(a) * 75 is exactly +-37.5 at 30, 150, 210 and -30 degrees.
TEST_F(FrameTest, HalfCasesRoundToEven) {
  Tick();
  auto ring = TRingDraws();
  EXPECT_EQ(ring[4].Y, 212);  // slot 5, 30 degrees
  EXPECT_EQ(ring[5].Y, 212);  // slot 10, 150 degrees

  struct Case {
    std::int32_t Swing;
    int DrawA, DrawB;  // indices of the two draws at -37.5
    TPrecision Precision;
  };
  // Swing 12: slots 2 (-30 degrees) and 12 (210); swing -12: slots 3 and 13.
  for (const Case c : {Case{12, 10, 9, prDefault}, Case{-12, 8, 11, prDefault},
                       Case{12, 10, 9, prSingle}, Case{-12, 8, 11, prSingle}}) {
    SCOPED_TRACE(testing::Message()
                 << "swing " << c.Swing << (c.Precision == prSingle ? ", single precision" : ""));
    Swing = c.Swing + (c.Swing > 0 ? 4 : -4);  // eased once before drawing
    TickAt(*this, c.Precision);
    ring = TRingDraws();
    EXPECT_EQ(Swing, c.Swing);
    EXPECT_EQ(ring[static_cast<size_t>(c.DrawA)].Y, 288);
    EXPECT_EQ(ring[static_cast<size_t>(c.DrawB)].Y, 288);
  }
}

TEST_F(FrameTest, SinDegAndCosDegAreInDegrees) {
  struct Case {
    std::int32_t Angle;
    long double Sin, Cos;
  };
  for (const Case c : {Case{0, 0, 1}, Case{90, 1, 0}, Case{180, 0, -1}, Case{-90, -1, 0},
                       Case{30, 0.5L, 0.8660254037844386L}, Case{270, -1, 0}}) {
    EXPECT_NEAR(static_cast<double>(SinDeg(c.Angle)), static_cast<double>(c.Sin), 1e-6) << c.Angle;
    EXPECT_NEAR(static_cast<double>(CosDeg(c.Angle)), static_cast<double>(c.Cos), 1e-6) << c.Angle;
  }
}

// The first frame of a step from item 0 at rest: the items have their new
// slots' depth and still stand 20 degrees short of those slots' angles.
TEST_F(FrameTest, FirstFrameOfAStep) {
  struct TStepCase {
    const char* Name;
    int Key;
    std::int32_t CurIndex, Swing;
    std::size_t Draw;  // index among the sixteen ring draws
    TRingDraw Expected;
  };
  const TStepCase kCases[] = {
      {.Name = "RightStepItem1InFront",
       .Key = VK_RIGHT,
       .CurIndex = 1,
       .Swing = 20,
       .Draw = 14,
       .Expected = {308, 320, 100, 0, 100, 255, 255}},
      {.Name = "RightStepItem0InSlot14",
       .Key = VK_RIGHT,
       .CurIndex = 1,
       .Swing = 20,
       .Draw = 13,
       .Expected = {226, 325, 0, 0, 95, 245, 235}},
      {.Name = "LeftStepItem14InFront",
       .Key = VK_LEFT,
       .CurIndex = 14,
       .Swing = -20,
       .Draw = 14,
       .Expected = {172, 320, 400, 200, 100, 255, 255}},
      {.Name = "LeftStepItem0InSlot1",
       .Key = VK_LEFT,
       .CurIndex = 14,
       .Swing = -20,
       .Draw = 12,
       .Expected = {254, 325, 0, 0, 95, 245, 235}},
  };
  for (const TStepCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    FrameCount = -1;
    Swing = 0;
    CurIndex = 0;
    Tick({c.Key});
    EXPECT_EQ(CurIndex, c.CurIndex);
    EXPECT_EQ(Swing, c.Swing);
    const auto Ring = TRingDraws();
    ASSERT_EQ(Ring.size(), 16u);
    EXPECT_EQ(Ring[c.Draw], c.Expected);
  }
}

TEST_F(FrameTest, FirstAndSixthFrameAfterARightStep) {
  Tick({VK_RIGHT});
  EXPECT_EQ(CurIndex, 1);
  EXPECT_EQ(Swing, 20);
  auto ring = TRingDraws();
  EXPECT_EQ(ring[14], (TRingDraw{308, 320, 100, 0, 100, 255, 255}));  // item 1 in front
  EXPECT_EQ(ring[13], (TRingDraw{226, 325, 0, 0, 95, 245, 235}));     // item 0 in slot 14
  for (int i = 0; i < 5; ++i) Tick();
  EXPECT_EQ(Swing, 0);
  ring = TRingDraws();
  EXPECT_EQ(ring[14], (TRingDraw{240, 325, 100, 0, 100, 255, 255}));
}

}  // namespace
