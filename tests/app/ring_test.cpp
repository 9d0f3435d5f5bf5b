// Positions, sizes and shading of the sixteen ring draws.
#include "tests/app/frame_fixture.h"
#include "tests/support/case_names.h"

#include <cmath>
#include <ostream>
#include <string>

namespace {

// At rest with item 0 in front: back to front, right-hand slot first.
// clang-format off
const std::vector<TRingDraw> kRingAtRest = {
    //  X    Y   SrcX  SrcY  Alpha  Bright  Scale
    {274, 177,   200,  100,   185,    115,    65},
    {206, 177,   300,  100,   185,    115,    65},
    {340, 189,   100,  100,   195,    135,    70},
    {140, 189,   400,  100,   195,    135,    70},
    {392, 212,     0,  100,   205,    155,    75},
    { 88, 212,     0,  200,   205,    155,    75},
    {419, 242,   400,    0,   215,    175,    80},
    { 61, 242,   100,  200,   215,    175,    80},
    {416, 273,   300,    0,   225,    195,    85},
    { 64, 273,   200,  200,   225,    195,    85},
    {381, 300,   200,    0,   235,    215,    90},
    { 99, 300,   300,  200,   235,    215,    90},
    {319, 319,   100,    0,   245,    235,    95},
    {161, 319,   400,  200,   245,    235,    95},
    {240, 325,     0,    0,   255,    255,   100},
    {240, 325,     0,    0,   255,    255,   100},
};
// clang-format on

TEST_F(FrameTest, RingAtRest) {
  Tick();
  const auto Ring = RingDraws();
  ASSERT_EQ(Ring.size(), kRingAtRest.size());
  for (size_t N = 0; N < Ring.size(); ++N) EXPECT_EQ(Ring[N], kRingAtRest[N]) << "draw " << N;
  for (const auto& Draw : Draws(&Sheet)) {
    EXPECT_EQ(Draw.SrcW, 100);
    EXPECT_EQ(Draw.SrcH, 100);
  }
}

// How the x87 unit rounds while a frame is computed.
enum class TPrecision { Default, Single };

// One tick with the x87 unit at Precision; single precision is what a
// Direct3D device created without FPU preservation leaves behind.
void TickAt(FrameTest& Test, TPrecision Precision) {
  unsigned short Saved = 0;
  asm volatile("fnstcw %0" : "=m"(Saved));
  const unsigned short Single = static_cast<unsigned short>(Saved & ~0x0300u);
  if (Precision == TPrecision::Single) asm volatile("fldcw %0" : : "m"(Single));
  Test.Tick();
  asm volatile("fldcw %0" : : "m"(Saved));
}

// Direct3D may leave the x87 unit in single precision; the ring must not move.
TEST_F(FrameTest, RingAtRestUnderSinglePrecisionControlWord) {
  TickAt(*this, TPrecision::Single);
  EXPECT_EQ(RingDraws(), kRingAtRest);
}

TEST_F(FrameTest, ItemsFollowTheFrontIndex) {
  CurIndex = 7;
  Tick();
  const auto Ring = RingDraws();
  ASSERT_EQ(Ring.size(), 16u);
  // Pass 0, slot 7 shows item (7 + 7) mod 15 = 14; the front shows item 7.
  EXPECT_EQ(Ring[0].SrcX, 400);
  EXPECT_EQ(Ring[0].SrcY, 200);
  EXPECT_EQ(Ring[14].SrcX, 200);
  EXPECT_EQ(Ring[14].SrcY, 100);
  EXPECT_EQ(Ring[15], Ring[14]);
}

// sin(a) * 75 is exactly +-37.5 at 30, 150, 210 and -30 degrees.
TEST_F(FrameTest, HalfCasesRoundToEven) {
  Tick();
  auto Ring = RingDraws();
  EXPECT_EQ(Ring[4].Y, 212);  // slot 5, 30 degrees
  EXPECT_EQ(Ring[5].Y, 212);  // slot 10, 150 degrees

  struct TCase {
    std::int32_t Swing;
    int DrawA, DrawB;  // indices of the two draws at -37.5
    TPrecision Precision;
  };
  // Swing 12: slots 2 (-30 degrees) and 12 (210); swing -12: slots 3 and 13.
  for (const TCase C :
       {TCase{12, 10, 9, TPrecision::Default}, TCase{-12, 8, 11, TPrecision::Default},
        TCase{12, 10, 9, TPrecision::Single}, TCase{-12, 8, 11, TPrecision::Single}}) {
    SCOPED_TRACE(testing::Message()
                 << "swing " << C.Swing
                 << (C.Precision == TPrecision::Single ? ", single precision" : ""));
    Swing = C.Swing + (C.Swing > 0 ? 4 : -4);  // eased once before drawing
    TickAt(*this, C.Precision);
    Ring = RingDraws();
    EXPECT_EQ(Swing, C.Swing);
    EXPECT_EQ(Ring[static_cast<size_t>(C.DrawA)].Y, 288);
    EXPECT_EQ(Ring[static_cast<size_t>(C.DrawB)].Y, 288);
  }
}

TEST_F(FrameTest, SinDegAndCosDegAreInDegrees) {
  struct TCase {
    std::int32_t Angle;
    long double Sin, Cos;
  };
  for (const TCase C : {TCase{0, 0, 1}, TCase{90, 1, 0}, TCase{180, 0, -1}, TCase{-90, -1, 0},
                        TCase{30, 0.5L, 0.8660254037844386L}, TCase{270, -1, 0}}) {
    EXPECT_NEAR(static_cast<double>(SinDeg(C.Angle)), static_cast<double>(C.Sin), 1e-6) << C.Angle;
    EXPECT_NEAR(static_cast<double>(CosDeg(C.Angle)), static_cast<double>(C.Cos), 1e-6) << C.Angle;
  }
}

// A step from item 0 at rest: on its first frame the items have their new
// slots' depth and still stand 20 degrees short of those slots' angles; by
// the sixth the swing has eased out and they stand in their slots.
struct TStepCase {
  const char* Name;
  int Key;
  int Frame;                     // 1 for the tick that reads the key, then one more per tick
  std::int32_t CurIndex, Swing;  // after that frame
  std::size_t Draw;              // index among the sixteen ring draws
  TRingDraw Expected;            // {X, Y, SrcX, SrcY, Alpha, Bright, Scale}
};

using case_names::PrintTo;

class RingStepTest : public FrameTest, public testing::WithParamInterface<TStepCase> {};

TEST_P(RingStepTest, DrawsTheItemWhereTheStepHasTakenIt) {
  const TStepCase& C = GetParam();
  Tick({C.Key});
  for (int Frame = 2; Frame <= C.Frame; ++Frame) Tick();
  EXPECT_EQ(CurIndex, C.CurIndex);
  EXPECT_EQ(Swing, C.Swing);
  const auto Ring = RingDraws();
  ASSERT_EQ(Ring.size(), 16u);
  EXPECT_EQ(Ring[C.Draw], C.Expected);
}

// clang-format off
const TStepCase kStepCases[] = {
    {.Name = "RightFrame1Item1InFront",  .Key = VK_RIGHT, .Frame = 1,
     .CurIndex = 1,  .Swing = 20,  .Draw = 14, .Expected = {308, 320, 100,   0, 255, 255, 100}},
    {.Name = "RightFrame1Item0InSlot14", .Key = VK_RIGHT, .Frame = 1,
     .CurIndex = 1,  .Swing = 20,  .Draw = 13, .Expected = {226, 325,   0,   0, 245, 235,  95}},
    {.Name = "RightFrame6Item1InFront",  .Key = VK_RIGHT, .Frame = 6,
     .CurIndex = 1,  .Swing = 0,   .Draw = 14, .Expected = {240, 325, 100,   0, 255, 255, 100}},
    {.Name = "LeftFrame1Item14InFront",  .Key = VK_LEFT,  .Frame = 1,
     .CurIndex = 14, .Swing = -20, .Draw = 14, .Expected = {172, 320, 400, 200, 255, 255, 100}},
    {.Name = "LeftFrame1Item0InSlot1",   .Key = VK_LEFT,  .Frame = 1,
     .CurIndex = 14, .Swing = -20, .Draw = 12, .Expected = {254, 325,   0,   0, 245, 235,  95}},
    {.Name = "LeftFrame6Item14InFront",  .Key = VK_LEFT,  .Frame = 6,
     .CurIndex = 14, .Swing = 0,   .Draw = 14, .Expected = {240, 325, 400, 200, 255, 255, 100}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Steps, RingStepTest, testing::ValuesIn(kStepCases), TCaseName());

}  // namespace
