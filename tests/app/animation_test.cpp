// Arrow keys, steps and the easing of the swing.
#include "tests/app/frame_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/key_stubs.h"

namespace {

using case_names::PrintTo;

class AnimationTest : public FrameTest {
 protected:
  // The keys are pressed in the first tick only; each entry is Swing as that tick left it, so the
  // first shows the step itself.
  std::vector<std::int32_t> Swings(std::set<int> FirstKeys, int Ticks) {
    std::vector<std::int32_t> Seen;
    Tick(std::move(FirstKeys));
    Seen.push_back(Swing);
    for (int I = 1; I < Ticks; ++I) {
      Tick();
      Seen.push_back(Swing);
    }
    return Seen;
  }
};

// A step sets the swing to 20 towards its side and each later tick takes 4 off. The seventh tick
// leaves it at rest, so the second run's key is accepted.
TEST_F(AnimationTest, StepsEaseBackInSixFrames) {
  EXPECT_EQ(Swings({VK_RIGHT}, 7), (std::vector<std::int32_t>{20, 16, 12, 8, 4, 0, 0}));
  EXPECT_EQ(CurIndex, 1);
  EXPECT_EQ(Swings({VK_LEFT}, 7), (std::vector<std::int32_t>{-20, -16, -12, -8, -4, 0, 0}));
  EXPECT_EQ(CurIndex, 0);
}

TEST_F(AnimationTest, RightIsQueriedFirstAndLeftOnlyWithoutARightStep) {
  Tick({VK_RIGHT, VK_LEFT});
  EXPECT_EQ(CurIndex, 1);
  EXPECT_EQ(Swing, 20);
  EXPECT_EQ(TScriptedKeys::Queries, std::vector<int>{VK_RIGHT});

  Tick();
  // The swing is still under way, so right gives no step and left is asked too; the list covers
  // this tick alone.
  EXPECT_EQ(TScriptedKeys::Queries, (std::vector<int>{VK_RIGHT, VK_LEFT}));
}

// Where the form tells which key-downs reached the carousel's window, a
// press found counts once its key-down has: at the tick that finds it, or
// the next (its message may come just after the poll). One whose key-down
// never comes was meant for another window: polled as ever, both keys, and
// dropped. One found in the swing's last tick is not kept for the tick after.
struct TReachTick {
  std::set<int> Found;    // pressed since the last poll, as the system says
  std::set<int> Reached;  // key-downs that reached the window before the tick
};

struct TReachCase {
  const char* Name;
  std::vector<TReachTick> Ticks;
  std::int32_t Index;  // in front at the end
};

constexpr int R = VK_RIGHT;
constexpr int L = VK_LEFT;

// clang-format off
const TReachCase kReaches[] = {
  {"ReachedAtOnce",             {{{R}, {R}}},                                      1},
  {"ReachedAtTheNextTick",      {{{R}, {}}, {{}, {R}}},                            1},
  {"NeverReached",              {{{R}, {}}, {{}, {}}, {{}, {}}},                   0},
  {"ReachedTwoTicksLate",       {{{R}, {}}, {{}, {}}, {{}, {R}}},                  0},
  {"BothNeverReached",          {{{R, L}, {}}, {{}, {}}},                          0},
  {"LeftReachedAtTheNextTick",  {{{L}, {}}, {{}, {L}}},                            14},
  {"AnotherWindowsThenOurs",    {{{R}, {}}, {{R}, {R}}},                           1},
  {"FoundAsTheSwingEnds",       {{{R}, {R}}, {}, {}, {}, {}, {{R}, {}}, {{}, {R}}}, 1},
};
// clang-format on

class KeyDownReachTest : public FrameTest, public testing::WithParamInterface<TReachCase> {};

TEST_P(KeyDownReachTest, APressCountsOnceItsKeyDownReachedTheWindow) {
  std::set<int> Reached;
  KeyDownReached = [&Reached](int VirtualKey) { return Reached.erase(VirtualKey) > 0; };
  for (const TReachTick& At : GetParam().Ticks) {
    Reached.insert(At.Reached.begin(), At.Reached.end());
    Tick(At.Found);
  }
  EXPECT_EQ(CurIndex, GetParam().Index);
  EXPECT_TRUE(TScriptedKeys::Pressed.empty()) << "a key left unpolled";
}

INSTANTIATE_TEST_SUITE_P(Ticks, KeyDownReachTest, testing::ValuesIn(kReaches), TCaseName());

TEST_F(AnimationTest, KeyHeldDownWithoutANewPressDoesNotStep) {
  // 0x8000 alone: the key is down but was not pressed since the last query.
  AsyncKeyState = &KeyHeldNotPressed;
  RenderFrame();
  EXPECT_EQ(CurIndex, 0);
  EXPECT_EQ(Swing, 0);
}

TEST_F(AnimationTest, PressDuringASwingIsConsumedAndForgotten) {
  Tick({VK_RIGHT});
  Tick({VK_RIGHT});  // swing 16: queried, no step
  Tick({VK_LEFT});
  EXPECT_EQ(CurIndex, 1);
  // The swing stands at 12 here and needs three more ticks to reach 0. Ten leave time for a
  // remembered press to show as a changed index.
  for (int I = 0; I < 10; ++I) Tick();
  EXPECT_EQ(CurIndex, 1);
  EXPECT_EQ(Swing, 0);
}

TEST_F(AnimationTest, NextStepAtTheEarliestSixTicksLater) {
  Tick({VK_RIGHT});
  for (int I = 0; I < 5; ++I) Tick({VK_RIGHT});  // swing read as 20..4: no step
  EXPECT_EQ(CurIndex, 1);
  Tick({VK_RIGHT});  // swing read as 0: the step is taken
  EXPECT_EQ(CurIndex, 2);
  EXPECT_EQ(Swing, 20);
}

TEST_F(AnimationTest, FrontIndexWrapsBothWays) {
  struct TCase {
    std::int32_t From;
    int Key;
    std::int32_t To;
  };
  for (const TCase C : {TCase{14, VK_RIGHT, 0}, TCase{0, VK_LEFT, 14}, TCase{5, VK_RIGHT, 6},
                        TCase{5, VK_LEFT, 4}}) {
    CurIndex = C.From;
    // The step of the case before left a swing of 20 or -20, which would block this one.
    Swing = 0;
    Tick({C.Key});
    EXPECT_EQ(CurIndex, C.To) << "from " << C.From;
  }
}

TEST_F(AnimationTest, FrameCounterWraps) {
  FrameCount = 2147483646;
  Tick();
  EXPECT_EQ(FrameCount, 2147483647);
  Tick();
  // 2147483648 does not fit an int, so the lowest value is written as a subtraction.
  EXPECT_EQ(FrameCount, -2147483647 - 1);
  Tick();
  EXPECT_EQ(FrameCount, -2147483647);
}

}  // namespace
