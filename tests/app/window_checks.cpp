/*
 * Reads a live window's styles, rectangles and focus back through Win32 and records each mismatch
 * as a test failure without stopping the test. The framed check first goes through the style check
 * and then measures the window; the two frameless ones share one test for a missing frame.
 * Rectangles are compared through Same, whose result carries both values into the failure message.
 */
#include "tests/app/window_checks.h"

#include "app/Unit1.h"
#include "app/Unit1_frame.h"
#include "platform/window/client_on_screen.h"
#include "platform/window/rect_size.h"
#include "tests/support/test_window.h"

testing::AssertionResult Same(const RECT& Seen, const RECT& Wanted) {
  if (EqualRect(&Seen, &Wanted)) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "(" << Seen.left << ", " << Seen.top << ", " << Seen.right << ", " << Seen.bottom
         << ") where (" << Wanted.left << ", " << Wanted.top << ", " << Wanted.right << ", "
         << Wanted.bottom << ") was wanted";
}

// Halves are cut to whole pixels: 640 x 480 on {0, 0, 645, 700} lands at (2, 110). A Size larger
// than Area is not held at its corner: 640 across a width of 600 starts at -20.
POINT CentredOn(const RECT& Area, SIZE Size) {
  return {Area.left + (Area.right - Area.left - Size.cx) / 2,
          Area.top + (Area.bottom - Area.top - Size.cy) / 2};
}

// A frame that cannot be measured counts as 0 x 0, so the comparison with a real window fails
// instead of reading an empty optional.
SIZE FramedSize() { return SizeOf(Form1->FrameAround(bsSingle, kPictureSize).value_or(RECT{})); }

void ExpectShownInFrontWithTheKeyboard(HWND Window) {
  EXPECT_TRUE(IsWindowVisible(Window));
  EXPECT_FALSE(IsIconic(Window));
  EXPECT_EQ(GetForegroundWindow(), Window);
  EXPECT_EQ(GetActiveWindow(), Window);
  EXPECT_EQ(GetFocus(), Window);
}

void ExpectTheFixedFrame(HWND Window) {
  const LONG_PTR Style = GetWindowLongPtrW(Window, GWL_STYLE);
  // WS_CAPTION is two bits, so the whole mask is compared; a test for non-zero would pass on a
  // bare border.
  EXPECT_EQ(Style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX),
            WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  EXPECT_EQ(Style & (WS_POPUP | WS_THICKFRAME | WS_MAXIMIZEBOX), 0);
  const LONG_PTR ExStyle = GetWindowLongPtrW(Window, GWL_EXSTYLE);
  EXPECT_NE(ExStyle & WS_EX_APPWINDOW, 0);
  EXPECT_EQ(ExStyle & WS_EX_TOPMOST, 0);
}

void ExpectFramedAt(HWND Window, POINT TopLeft) {
  ExpectTheFixedFrame(Window);
  const SIZE Framed = FramedSize();
  EXPECT_TRUE(Same(WindowRectOf(Window),
                   {TopLeft.x, TopLeft.y, TopLeft.x + Framed.cx, TopLeft.y + Framed.cy}));
  RECT Client{};
  GetClientRect(Window, &Client);
  EXPECT_TRUE(Same(Client, {0, 0, kPictureSize.cx, kPictureSize.cy}));
}

namespace {

// A popup: no caption, no sizing border, no maximise box.
void ExpectNoFrame(HWND Window) {
  const LONG_PTR Style = GetWindowLongPtrW(Window, GWL_STYLE);
  EXPECT_NE(Style & WS_POPUP, 0);
  EXPECT_EQ(Style & (WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX), 0);
}

}  // namespace

void ExpectBorderlessCentredOn(HWND Window, const RECT& WorkArea) {
  ExpectNoFrame(Window);
  EXPECT_EQ(GetWindowLongPtrW(Window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  const POINT TopLeft = CentredOn(WorkArea, kPictureSize);
  const RECT Picture{TopLeft.x, TopLeft.y, TopLeft.x + kPictureSize.cx,
                     TopLeft.y + kPictureSize.cy};
  EXPECT_TRUE(Same(WindowRectOf(Window), Picture));
  // With the outer and the client rectangle both equal to the picture, no border is left between
  // them.
  EXPECT_TRUE(Same(ClientOnScreen(Window), Picture));
}

void ExpectFullScreenOn(HWND Window, const RECT& Monitor) {
  ExpectNoFrame(Window);
  EXPECT_TRUE(Same(WindowRectOf(Window), Monitor));
  EXPECT_TRUE(Same(ClientOnScreen(Window), Monitor));
}
