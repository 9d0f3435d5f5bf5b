// The carousel's window minimised on a desktop whose primary monitor has
// bars at its top and left: the place it is restored to is kept in
// workspace coordinates, which begin where that work area begins. Its
// placement is read and written as Windows takes it.
#include <gtest/gtest.h>

#include "app/Unit1.h"
#include "app/Unit1_frame.h"
#include "app/carousel_window.h"
#include "platform/forms/application.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/import_replacement.h"

namespace {

constexpr RECT kScreen{0, 0, 1024, 768};
constexpr RECT kWorkArea{30, 40, 1024, 768};

// Windows refuses a placement record that does not give its length; Wine
// does not look at it.
decltype(&GetWindowPlacement) GSystemsGet = nullptr;
decltype(&SetWindowPlacement) GSystemsSet = nullptr;

bool GivesItsLength(const WINDOWPLACEMENT* Placement) {
  if (Placement && Placement->length == sizeof(WINDOWPLACEMENT)) return true;
  SetLastError(ERROR_INVALID_PARAMETER);
  return false;
}

BOOL WINAPI StrictGetWindowPlacement(HWND Window, WINDOWPLACEMENT* Placement) {
  return GivesItsLength(Placement) ? GSystemsGet(Window, Placement) : FALSE;
}

BOOL WINAPI StrictSetWindowPlacement(HWND Window, const WINDOWPLACEMENT* Placement) {
  return GivesItsLength(Placement) ? GSystemsSet(Window, Placement) : FALSE;
}

class MinimisedWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StrictGet.InPlace() && StrictSet.InPlace());
    GSystemsGet = StrictGet.Original<decltype(StrictGetWindowPlacement)>();
    GSystemsSet = StrictSet.Original<decltype(StrictSetWindowPlacement)>();
    Application->Initialize();
    Application->CreateForm(Form1);
    ShowWindow(Form1->Handle(), SW_SHOWMINNOACTIVE);
  }
  void TearDown() override { Application->DestroyComponents(); }

  RECT RestoredTo() const {
    WINDOWPLACEMENT Placement{};
    Placement.length = sizeof(Placement);
    GetWindowPlacement(Form1->Handle(), &Placement);
    return Placement.rcNormalPosition;
  }

  const TImportReplacement StrictGet{"user32.dll", "GetWindowPlacement", &StrictGetWindowPlacement};
  const TImportReplacement StrictSet{"user32.dll", "SetWindowPlacement", &StrictSetWindowPlacement};
  const TMonitors kDesktop{FakeMonitor(1, kScreen, kWorkArea, /*Primary=*/true)};
};

// The framed window wanted at (100, 100) is put there, restored.
TEST_F(MinimisedWindowTest, IsRestoredWhereItWasPutInScreenCoordinates) {
  const auto Put = FitWindowed(*Form1, kPictureSize, {100, 100, 101, 101}, kDesktop);
  ASSERT_TRUE(IsIconic(Form1->Handle()));
  const RECT Restored = RestoredTo();
  EXPECT_EQ(Restored.left, 100 - kWorkArea.left);
  EXPECT_EQ(Restored.top, 100 - kWorkArea.top);
  ASSERT_TRUE(Put.has_value());
  EXPECT_EQ(Put->left, 100);
  EXPECT_EQ(Put->top, 100);
}

// Its monitor is the one holding most of where it will be restored to, read
// in screen coordinates: 30 pixels right of where the record says, which
// puts most of it on the primary monitor rather than the one on its left.
TEST_F(MinimisedWindowTest, ItsPlaceIsReadInScreenCoordinates) {
  const TMonitors Desktop = {kDesktop[0], FakeMonitor(2, {-1024, 0, 0, 768})};
  FitWindowed(*Form1, kPictureSize, {100, 100, 101, 101}, Desktop);
  WINDOWPLACEMENT Placement{};
  Placement.length = sizeof(Placement);
  GetWindowPlacement(Form1->Handle(), &Placement);
  const LONG Width = Placement.rcNormalPosition.right - Placement.rcNormalPosition.left;
  ASSERT_TRUE(Width > 620 && Width < 680) << Width << " wide: not the window the case is for";
  OffsetRect(&Placement.rcNormalPosition, -340 - Placement.rcNormalPosition.left, 0);
  SetWindowPlacement(Form1->Handle(), &Placement);
  const TMonitor* Monitor = MonitorOfWindow(*Form1, Desktop);
  ASSERT_NE(Monitor, nullptr);
  EXPECT_TRUE(Monitor->Primary);
}

}  // namespace
