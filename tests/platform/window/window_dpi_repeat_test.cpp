// The screen's DPI asked for again and again, as every frame of a windowed
// device may: each answer lets go of the screen DC it read, so the system
// never runs out of them.
#include <gtest/gtest.h>

#include <windows.h>

#include "platform/window/window_frame.h"

namespace {

// More than the DCs Wine's GDI gives a process before it refuses more.
constexpr int kAskedTimes = 30000;

TEST(WindowDpi, AskedOftenForNoWindowLeavesNoScreenDcBehind) {
  const UINT First = WindowDpi(nullptr);
  for (int Asked = 1; Asked < kAskedTimes; ++Asked) {
    if (WindowDpi(nullptr) != First) FAIL() << "the DPI changed at call " << Asked;
  }
  const HDC Screen = GetDC(nullptr);
  EXPECT_NE(Screen, nullptr);
  if (Screen) ReleaseDC(nullptr, Screen);
}

}  // namespace
