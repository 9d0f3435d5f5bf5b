// What a form looks like, read back through the window system: its class's
// cursor and icon, and the colour it paints its background in.
#include <gtest/gtest.h>

#include <windows.h>

#include "platform/forms/form.h"
#include "tests/platform/forms/test_form_properties.h"

namespace {

TFormProperties PropertiesWith(TColor Color) {
  TFormProperties Properties = TestFormProperties(L"Appearance test");
  Properties.Color = Color;
  return Properties;
}

// This test program has no icon of its own, so its forms get the system's
// (form_icon_test.cpp has one).
TEST(FormAppearance, ItsWindowHasTheArrowCursorAndWithoutAnIconOfItsOwnTheSystems) {
  const TForm Form(PropertiesWith(clBtnFace));
  EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrW(Form.Handle(), GCLP_HCURSOR)),
            LoadCursor(nullptr, IDC_ARROW));
  EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrW(Form.Handle(), GCLP_HICON)),
            LoadIcon(nullptr, IDI_APPLICATION));
}

// A second click soon after the first is a double click to the form, as
// Windows' own windows tell them.
TEST(FormAppearance, ItsWindowClassTellsDoubleClicks) {
  const TForm Form(PropertiesWith(clBtnFace));
  EXPECT_NE(GetClassLongPtrW(Form.Handle(), GCL_STYLE) & CS_DBLCLKS, 0u);
}

// A form described by nothing but the defaults is the form class's own: a
// sizeable window of 320 x 240 at the desktop's origin.
TEST(FormAppearance, ByDefaultItIsASizeableWindowOf320By240AtTheOrigin) {
  const TForm Form{TFormProperties{}};
  RECT Window{};
  ASSERT_TRUE(GetWindowRect(Form.Handle(), &Window));
  EXPECT_EQ(Window.left, 0);
  EXPECT_EQ(Window.top, 0);
  EXPECT_EQ(Window.right, 320);
  EXPECT_EQ(Window.bottom, 240);
  EXPECT_NE(GetWindowLongPtrW(Form.Handle(), GWL_STYLE) & WS_THICKFRAME, 0);
}

// A 32-bit picture in memory, its own DC selected into it, filled with one
// colour to begin with.
class TMemoryCanvas {
 public:
  TMemoryCanvas(SIZE Size, COLORREF Fill) : FDC(CreateCompatibleDC(nullptr)) {
    BITMAPINFO Info{};
    Info.bmiHeader.biSize = sizeof(Info.bmiHeader);
    Info.bmiHeader.biWidth = Size.cx;
    Info.bmiHeader.biHeight = -Size.cy;  // top-down
    Info.bmiHeader.biPlanes = 1;
    Info.bmiHeader.biBitCount = 32;
    Info.bmiHeader.biCompression = BI_RGB;
    void* Bits = nullptr;
    FBitmap = CreateDIBSection(FDC, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
    FOldBitmap = SelectObject(FDC, FBitmap);
    const RECT All{0, 0, Size.cx, Size.cy};
    const HBRUSH Brush = CreateSolidBrush(Fill);
    FillRect(FDC, &All, Brush);
    DeleteObject(Brush);
  }
  ~TMemoryCanvas() {
    SelectObject(FDC, FOldBitmap);
    DeleteObject(FBitmap);
    DeleteDC(FDC);
  }
  TMemoryCanvas(const TMemoryCanvas&) = delete;
  TMemoryCanvas& operator=(const TMemoryCanvas&) = delete;

  HDC DC() const { return FDC; }
  COLORREF Pixel(int X, int Y) const { return GetPixel(FDC, X, Y); }

 private:
  HDC FDC;
  HBITMAP FBitmap = nullptr;
  HGDIOBJ FOldBitmap = nullptr;
};

struct TBackgroundCase {
  const char* Name;
  TColor Color;      // the form's
  COLORREF Painted;  // what its background erase leaves in every pixel
};

// The background starts in the opposite colour, so that only the form's erase
// can give the one expected.
COLORREF Opposite(COLORREF Color) { return ~Color & 0x00FFFFFFu; }

TEST(FormAppearance, ItsBackgroundIsPaintedInItsColour) {
  // clang-format off
  const TBackgroundCase Cases[] = {
      {.Name = "clBtnFace",      .Color = clBtnFace,    .Painted = GetSysColor(COLOR_BTNFACE)},
      {.Name = "clWindowText",   .Color = clWindowText, .Painted = GetSysColor(COLOR_WINDOWTEXT)},
      // A system colour's index is its whole low byte, its lowest bit too.
      {.Name = "highlight text", .Color = clSystemColor | COLOR_HIGHLIGHTTEXT, .Painted = GetSysColor(COLOR_HIGHLIGHTTEXT)},
      // 0x00BBGGRR, three bytes that differ, none of them zero; between the
      // two, each of the 24 bits is set once.
      {.Name = "a plain colour", .Color = 0x00123456u,  .Painted = RGB(0x56, 0x34, 0x12)},
      {.Name = "its opposite",   .Color = 0x00EDCBA9u,  .Painted = RGB(0xA9, 0xCB, 0xED)},
  };
  // clang-format on
  for (const TBackgroundCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TForm Form(PropertiesWith(Case.Color));
    RECT Client{};
    GetClientRect(Form.Handle(), &Client);
    ASSERT_GT(Client.right, 1);
    ASSERT_GT(Client.bottom, 1);
    const TMemoryCanvas Canvas({Client.right, Client.bottom}, Opposite(Case.Painted));
    const LRESULT Erased =
        SendMessageW(Form.Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(Canvas.DC()), 0);
    EXPECT_NE(Erased, 0);  // nothing left for the system to erase
    EXPECT_EQ(Canvas.Pixel(0, 0), Case.Painted);
    EXPECT_EQ(Canvas.Pixel(Client.right / 2, Client.bottom / 2), Case.Painted);
    EXPECT_EQ(Canvas.Pixel(Client.right - 1, Client.bottom - 1), Case.Painted);
  }
}

}  // namespace
