// Which desktop depths count as few colours, so that colour JPEGs are
// reduced to 236 colours for them.
#include <gtest/gtest.h>

#include <windows.h>

#include "imaging/desktop_colours.h"

namespace {

TEST(DesktopColours, EightBitsPerPixelOrFewerAreFewColours) {
  struct TCase {
    int BitsPerPixel;
    bool FewColours;
  };
  // clang-format off
  const TCase Cases[] = {
      {.BitsPerPixel = 1,  .FewColours = true},
      {.BitsPerPixel = 4,  .FewColours = true},
      {.BitsPerPixel = 8,  .FewColours = true},
      {.BitsPerPixel = 9,  .FewColours = false},
      {.BitsPerPixel = 16, .FewColours = false},
      {.BitsPerPixel = 24, .FewColours = false},
      {.BitsPerPixel = 32, .FewColours = false},
  };
  // clang-format on
  for (const TCase& Case : Cases)
    EXPECT_EQ(IsFewColourDepth(Case.BitsPerPixel), Case.FewColours)
        << Case.BitsPerPixel << " bits per pixel";
}

// Without a device context the depth is unknown, which is not taken for
// few colours: GetDeviceCaps would report 0 bits. The test display has 24.
TEST(DesktopColours, OnlyAScreenOfFewColoursHasFewColours) {
  EXPECT_FALSE(ScreenHasFewColours(nullptr));
  HDC Screen = GetDC(nullptr);
  ASSERT_NE(Screen, nullptr);
  EXPECT_GT(GetDeviceCaps(Screen, BITSPIXEL), 8);
  EXPECT_FALSE(ScreenHasFewColours(Screen));
  ReleaseDC(nullptr, Screen);
  EXPECT_FALSE(DesktopHadFewColours());
}

}  // namespace
