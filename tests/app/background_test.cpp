// The scrolling tile pass.
#include "tests/app/frame_fixture.h"

#include <climits>
#include <utility>

namespace {

struct TTile {
  std::int64_t X, Y;
  bool operator==(const TTile&) const = default;
};

class BackgroundTest : public FrameTest {
 protected:
  std::vector<TTile> DrawnTiles() const {
    std::vector<TTile> Tiles;
    for (const auto& Draw : Draws(&Back)) {
      // Wherever it lands, a tile is the whole background (which Draws has picked) at
      // half opacity, unscaled.
      const TDrawSpriteCall WholeTile{.X = Draw.X,
                                      .Y = Draw.Y,
                                      .Info = Draw.Info,
                                      .SrcX = 0,
                                      .SrcY = 0,
                                      .SrcW = Back.Width,
                                      .SrcH = Back.Height,
                                      .Alpha = 128,
                                      .Bright = 255,
                                      .Scale = 100};
      EXPECT_EQ(Draw, WholeTile);
      Tiles.push_back({Draw.X, Draw.Y});
    }
    return Tiles;
  }

  // Tiles in the order rows, then columns, at the given scroll.
  static std::vector<TTile> Grid(std::int32_t W, std::int32_t H, std::pair<int, int> Rows,
                                 std::pair<int, int> Cols, std::int32_t Frame) {
    std::vector<TTile> Tiles;
    for (int R = Rows.first; R <= Rows.second; ++R)
      for (int C = Cols.first; C <= Cols.second; ++C)
        Tiles.push_back({std::int64_t{C} * W - Frame % W, std::int64_t{R} * H + Frame % H});
    return Tiles;
  }
};

TEST_F(BackgroundTest, FirstTickStartsAtMinusOneTile) {
  Tick();
  const auto Tiles = DrawnTiles();
  ASSERT_FALSE(Tiles.empty());
  EXPECT_EQ(Tiles.front(), (TTile{-200, -150}));
  EXPECT_EQ(Tiles, Grid(200, 150, {-1, 3}, {-1, 4}, 0));
}

TEST_F(BackgroundTest, SmallTileCoversTheScreen) {
  Back.Width = Back.Height = 64;
  FrameCount = 9;
  Tick();  // FrameCount 10
  const auto Tiles = DrawnTiles();
  EXPECT_EQ(Tiles.size(), 117u);
  EXPECT_EQ(Tiles, Grid(64, 64, {-1, 7}, {-1, 11}, 10));
  // Row 0, column 0: row -1 holds 13 tiles, then column -1.
  EXPECT_EQ(Tiles[13 + 1], (TTile{-10, 10}));
}

TEST_F(BackgroundTest, LargeTileNeedsFewRows) {
  Back.Width = 1000;
  Back.Height = 600;
  Tick();
  EXPECT_EQ(DrawnTiles(), Grid(1000, 600, {-1, 0}, {-1, 1}, 0));
}

// A tile one pixel wide or high is a tile all the same: a column or a row
// of them for every pixel of the screen.
TEST_F(BackgroundTest, OnePixelTilesCoverTheScreen) {
  for (const auto& [W, H] : {std::pair{1, 480}, std::pair{640, 1}}) {
    SCOPED_TRACE(testing::Message() << W << " x " << H);
    Back.Width = W;
    Back.Height = H;
    FrameCount = -1;
    Tick();
    EXPECT_EQ(DrawnTiles(), Grid(W, H, {-1, 480 / H}, {-1, 640 / W + 1}, 0));
  }
}

// The first tile drawn (row -1, column -1) and the one of row 0, column 0,
// pinned where they land on a 64 x 64 tile: one pixel left and down a tick,
// back where they started every 64 ticks.
struct TScrollCase {
  std::int32_t Frame;
  TTile First;
  TTile RowZeroColumnZero;
};

// clang-format off
const TScrollCase kScrollCases[] = {
  {.Frame = 1,    .First = {-65, -63},  .RowZeroColumnZero = {-1, 1}},
  {.Frame = 63,   .First = {-127, -1},  .RowZeroColumnZero = {-63, 63}},
  {.Frame = 64,   .First = {-64, -64},  .RowZeroColumnZero = {0, 0}},
  {.Frame = 65,   .First = {-65, -63},  .RowZeroColumnZero = {-1, 1}},
  {.Frame = 1000, .First = {-104, -24}, .RowZeroColumnZero = {-40, 40}},
};
// clang-format on

TEST_F(BackgroundTest, PatternMovesLeftAndDownAndRepeats) {
  Back.Width = Back.Height = 64;
  for (const TScrollCase& Case : kScrollCases) {
    SCOPED_TRACE(testing::Message() << "frame " << Case.Frame);
    FrameCount = Case.Frame - 1;
    Tick();
    const auto Tiles = DrawnTiles();
    ASSERT_EQ(Tiles.size(), 117u);
    EXPECT_EQ(Tiles.front(), Case.First);
    EXPECT_EQ(Tiles[13 + 1], Case.RowZeroColumnZero);  // row -1 holds 13 tiles, then column -1
    EXPECT_EQ(Tiles, Grid(64, 64, {-1, 7}, {-1, 11}, Case.Frame));
  }
}

TEST_F(BackgroundTest, CounterWrapsAndRemaindersTakeItsSign) {
  Back.Width = Back.Height = 100;
  FrameCount = INT32_MAX;
  Tick();
  EXPECT_EQ(FrameCount, INT32_MIN);
  // -2147483648 mod 100 is -48: the tiles shift right and up.
  const auto Tiles = DrawnTiles();
  EXPECT_EQ(Tiles.front(), (TTile{-100 + 48, -100 - 48}));
  EXPECT_EQ(Tiles, Grid(100, 100, {-1, 4}, {-1, 7}, INT32_MIN));
}

}  // namespace
