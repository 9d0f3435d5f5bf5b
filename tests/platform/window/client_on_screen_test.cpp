// Where a window's client area lies on the screen, for windows with a frame
// and without.
#include <gtest/gtest.h>

#include "platform/window/client_on_screen.h"
#include "tests/support/test_window.h"

namespace {

bool Inside(const RECT& Inner, const RECT& Outer) {
  return Inner.left >= Outer.left && Inner.top >= Outer.top && Inner.right <= Outer.right &&
         Inner.bottom <= Outer.bottom;
}

// Without a frame the client area is the window: 300 x 200 at (40, 30).
TEST(ClientOnScreen, OfAPopupIsTheWindowItself) {
  const TTestWindow Window(TTestWindowLook{.Style = WS_POPUP});
  const RECT Client = ClientOnScreen(Window.Handle());
  EXPECT_EQ(Client.left, 40);
  EXPECT_EQ(Client.top, 30);
  EXPECT_EQ(Client.right, 340);
  EXPECT_EQ(Client.bottom, 230);
}

// Within the frame, as large as the client area, as far from the left edge
// as from the right one, and below the caption (and the menu bar).
int CaptionAndMenuHeight(bool WithMenu) {
  SCOPED_TRACE(WithMenu ? "with a menu bar" : "without a menu bar");
  const TTestWindow Window(WithMenu);
  const RECT Client = ClientOnScreen(Window.Handle());
  const RECT Outer = Window.WindowRect();
  const RECT Size = Window.ClientRect();
  EXPECT_TRUE(Inside(Client, Outer));
  EXPECT_EQ(Client.right - Client.left, Size.right);
  EXPECT_EQ(Client.bottom - Client.top, Size.bottom);
  EXPECT_EQ(Client.left - Outer.left, Outer.right - Client.right);
  EXPECT_GT(Client.top - Outer.top, Outer.bottom - Client.bottom);
  return Client.top - Outer.top;
}

TEST(ClientOnScreen, OfAFramedWindowLiesWithinItsFrame) {
  EXPECT_GT(CaptionAndMenuHeight(true), CaptionAndMenuHeight(false));
}

}  // namespace
