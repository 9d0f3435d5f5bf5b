// A form in a program with an icon of its own (form_icon_test.rc.in): its
// window class holds that icon, large and small, at the sizes the system
// shows windows' icons at. The forms tests without an icon check the
// fallback, the system's application icon (form_appearance_test.cpp).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <windows.h>

#include "platform/forms/form.h"
#include "tests/platform/forms/test_form_properties.h"

namespace {

constexpr WORD kProgramIconGroup = 5;  // form_icon_test.rc.in

// An icon's pictures as 32-bit pixels, top row first: its colour (with
// alpha) and its mask.
struct TIconPixels {
  LONG Width = 0;
  LONG Height = 0;
  std::vector<std::uint32_t> Colour;
  std::vector<std::uint32_t> Mask;
};

std::vector<std::uint32_t> BitmapPixels(HBITMAP Bitmap, LONG Width, LONG Height) {
  std::vector<std::uint32_t> Pixels;
  if (!Bitmap) return Pixels;
  BITMAPINFO Info{};
  Info.bmiHeader.biSize = sizeof(Info.bmiHeader);
  Info.bmiHeader.biWidth = Width;
  Info.bmiHeader.biHeight = -Height;  // top-down
  Info.bmiHeader.biPlanes = 1;
  Info.bmiHeader.biBitCount = 32;
  Info.bmiHeader.biCompression = BI_RGB;
  Pixels.resize(static_cast<size_t>(Width) * static_cast<size_t>(Height));
  const HDC DC = CreateCompatibleDC(nullptr);
  const int Rows =
      GetDIBits(DC, Bitmap, 0, static_cast<UINT>(Height), Pixels.data(), &Info, DIB_RGB_COLORS);
  DeleteDC(DC);
  if (Rows != Height) Pixels.clear();
  return Pixels;
}

TIconPixels PixelsOf(HICON Icon) {
  TIconPixels Pixels;
  ICONINFO Info{};
  if (!Icon || !GetIconInfo(Icon, &Info)) return Pixels;
  BITMAP Colour{};
  if (Info.hbmColor && GetObjectW(Info.hbmColor, sizeof(Colour), &Colour)) {
    Pixels.Width = Colour.bmWidth;
    Pixels.Height = Colour.bmHeight;
    Pixels.Colour = BitmapPixels(Info.hbmColor, Pixels.Width, Pixels.Height);
    Pixels.Mask = BitmapPixels(Info.hbmMask, Pixels.Width, Pixels.Height);
  }
  if (Info.hbmColor) DeleteObject(Info.hbmColor);
  if (Info.hbmMask) DeleteObject(Info.hbmMask);
  return Pixels;
}

struct TIconCase {
  const char* Name;
  int ClassIndex;  // of GetClassLongPtrW
  int WidthMetric;
  int HeightMetric;
};

TEST(FormIcon, ItsClassHoldsTheProgramsIconAtTheSystemsSizesLargeAndSmall) {
  // clang-format off
  const TIconCase Cases[] = {
      {.Name = "large", .ClassIndex = GCLP_HICON,   .WidthMetric = SM_CXICON,   .HeightMetric = SM_CYICON},
      {.Name = "small", .ClassIndex = GCLP_HICONSM, .WidthMetric = SM_CXSMICON, .HeightMetric = SM_CYSMICON},
  };
  // clang-format on
  const TForm Form(TestFormProperties(L"Icon test"));
  for (const TIconCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const int Width = GetSystemMetrics(Case.WidthMetric);
    const int Height = GetSystemMetrics(Case.HeightMetric);
    const auto Held = reinterpret_cast<HICON>(GetClassLongPtrW(Form.Handle(), Case.ClassIndex));
    const auto Program = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                                       MAKEINTRESOURCEW(kProgramIconGroup),
                                                       IMAGE_ICON, Width, Height, LR_DEFAULTCOLOR));
    ASSERT_NE(Held, nullptr);
    ASSERT_NE(Program, nullptr);
    const TIconPixels Expected = PixelsOf(Program);
    const TIconPixels Actual = PixelsOf(Held);
    DestroyIcon(Program);
    EXPECT_EQ(Actual.Width, Width);
    EXPECT_EQ(Actual.Height, Height);
    ASSERT_FALSE(Expected.Colour.empty());
    // The program's own picture of that size, not another scaled to it.
    EXPECT_TRUE(Actual.Colour == Expected.Colour);
    EXPECT_TRUE(Actual.Mask == Expected.Mask);
  }
}

}  // namespace
