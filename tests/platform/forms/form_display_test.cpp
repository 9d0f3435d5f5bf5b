// A form against what a display change does to its window: shown again as
// Show left it (EnsureShown), measured for a border style (FrameAround),
// and told of a change of the display or its work area (OnDisplayChange).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/forms/form.h"
#include "tests/platform/forms/message_watch.h"
#include "tests/platform/forms/test_form_properties.h"
#include "tests/support/case_names.h"
#include "tests/support/test_window.h"

namespace {

// What happened to the form's window before EnsureShown.
enum class TBefore {
  NotShownYet,
  Shown,
  HiddenByItsStyle,  // the style put back without WS_VISIBLE, as a runtime may
  AnotherWindowInFront,
  Minimised,       // and another window in front
  Closed,          // a form that is not the main form hides on Close
  FocusTakenAway,  // in front, with no window holding the focus
};

struct TEnsureShownCase {
  const char* Name;
  TBefore Before;
  bool Visible;  // after EnsureShown
  bool InFront;  // the foreground and active window, holding the keyboard
};

using case_names::PrintTo;

// clang-format off
const TEnsureShownCase kEnsureShownCases[] = {
  {"NotShownYetStaysHidden",       TBefore::NotShownYet,          false, false},
  {"ShownStaysInFront",            TBefore::Shown,                true,  true},
  {"HiddenByItsStyleIsShown",      TBefore::HiddenByItsStyle,     true,  true},
  {"BehindAnotherComesToTheFront", TBefore::AnotherWindowInFront, true,  true},
  {"MinimisedStaysMinimised",      TBefore::Minimised,            true,  false},
  {"ClosedStaysHidden",            TBefore::Closed,               false, false},
  {"WithoutTheFocusTakesItBack",   TBefore::FocusTakenAway,       true,  true},
};
// clang-format on

class FormEnsureShownTest : public testing::TestWithParam<TEnsureShownCase> {
 protected:
  void Prepare(TBefore Before) {
    if (Before == TBefore::NotShownYet) return;
    Form.Show();
    switch (Before) {
      case TBefore::HiddenByItsStyle:
        SetWindowLongPtrW(Window, GWL_STYLE, GetWindowLongPtrW(Window, GWL_STYLE) & ~WS_VISIBLE);
        break;
      case TBefore::AnotherWindowInFront:
        SetForegroundWindow(Other.Handle());
        SetFocus(Other.Handle());
        break;
      case TBefore::Minimised:
        ShowWindow(Window, SW_MINIMIZE);
        SetForegroundWindow(Other.Handle());
        SetFocus(Other.Handle());
        break;
      case TBefore::Closed: Form.Close(); break;
      case TBefore::FocusTakenAway: SetFocus(nullptr); break;
      case TBefore::NotShownYet:
      case TBefore::Shown: break;
    }
  }

  TTestWindow Other;
  TForm Form{TestFormProperties(L"EnsureShown test")};
  HWND Window = Form.Handle();
};

TEST_P(FormEnsureShownTest, GivesAShownFormItsWindowBack) {
  const TEnsureShownCase& C = GetParam();
  Prepare(C.Before);
  const TMessageWatch Watch(Window);
  Form.EnsureShown();
  EXPECT_EQ(IsWindowVisible(Window) != FALSE, C.Visible);
  EXPECT_EQ(GetForegroundWindow() == Window, C.InFront);
  EXPECT_EQ(GetActiveWindow() == Window, C.InFront);
  EXPECT_EQ(GetFocus() == Window, C.InFront);
  EXPECT_EQ(IsIconic(Window) != FALSE, C.Before == TBefore::Minimised);
  // Shown again properly, not by its style bit alone: its frame is drawn.
  if (C.Before == TBefore::HiddenByItsStyle) {
    EXPECT_TRUE(Watch.Saw(WM_NCPAINT));
  }
}

INSTANTIATE_TEST_SUITE_P(States, FormEnsureShownTest, testing::ValuesIn(kEnsureShownCases),
                         TCaseName());

// The frame answered for a border style is the window whose client area is
// the one asked for, where it is asked for, once the window has that style.
TEST(FormFrameAround, GivesTheClientAreaAskedForWhereItIsAsked) {
  TForm Form(TestFormProperties(L"FrameAround test"));
  for (const TFormBorderStyle Style : {bsNone, bsSingle, bsSizeable}) {
    SCOPED_TRACE(static_cast<int>(Style));
    const auto Frame = Form.FrameAround(Style, {300, 200});
    ASSERT_TRUE(Frame.has_value());
    Form.SetBorderStyle(Style);
    SetWindowPos(Form.Handle(), nullptr, 50 + Frame->left, 60 + Frame->top,
                 Frame->right - Frame->left, Frame->bottom - Frame->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    RECT Client{};
    GetClientRect(Form.Handle(), &Client);
    EXPECT_EQ(Client.right, 300);
    EXPECT_EQ(Client.bottom, 200);
    POINT Origin{0, 0};
    ClientToScreen(Form.Handle(), &Origin);
    EXPECT_EQ(Origin.x, 50);
    EXPECT_EQ(Origin.y, 60);
  }
}

struct TNoticeCase {
  const char* Name;
  UINT Message;
  WPARAM WParam;
  int Raised;
};

// clang-format off
const TNoticeCase kNoticeCases[] = {
  {"DisplayChange",       WM_DISPLAYCHANGE, 32,                   1},
  {"WorkAreaChange",      WM_SETTINGCHANGE, SPI_SETWORKAREA,      1},
  {"OtherSettingChange",  WM_SETTINGCHANGE, SPI_SETDESKWALLPAPER, 0},
  {"PolicyChange",        WM_SETTINGCHANGE, 0,                    0},
};
// clang-format on

class FormDisplayChangeTest : public testing::TestWithParam<TNoticeCase> {};

TEST_P(FormDisplayChangeTest, IsRaisedForTheDisplayAndTheWorkAreaAlone) {
  TForm Form(TestFormProperties(L"OnDisplayChange test"));
  int Raised = 0;
  Form.OnDisplayChange = [&](TComponent* Sender) {
    EXPECT_EQ(Sender, &Form);
    ++Raised;
  };
  SendMessageW(Form.Handle(), GetParam().Message, GetParam().WParam, 0);
  EXPECT_EQ(Raised, GetParam().Raised);
}

INSTANTIATE_TEST_SUITE_P(Notices, FormDisplayChangeTest, testing::ValuesIn(kNoticeCases),
                         TCaseName());

// Every move of the window is told, whoever makes it, and while the system's
// move loop runs the form says so.
TEST(FormMoveTest, IsRaisedForEveryMoveAndSaysWhetherTheMoveLoopRuns) {
  TForm Form(TestFormProperties(L"OnMove test"));
  ShowWindow(Form.Handle(), SW_SHOWNORMAL);
  std::vector<bool> Moves;  // whether each came inside the move loop
  Form.OnMove = [&](TComponent* Sender) {
    EXPECT_EQ(Sender, &Form);
    Moves.push_back(Form.InMoveLoop());
  };
  SetWindowPos(Form.Handle(), nullptr, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SendMessageW(Form.Handle(), WM_ENTERSIZEMOVE, 0, 0);
  SetWindowPos(Form.Handle(), nullptr, 70, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SendMessageW(Form.Handle(), WM_EXITSIZEMOVE, 0, 0);
  SetWindowPos(Form.Handle(), nullptr, 90, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SetWindowPos(Form.Handle(), nullptr, 90, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);  // not a move
  EXPECT_EQ(Moves, (std::vector<bool>{false, true, false}));
  ShowWindow(Form.Handle(), SW_MINIMIZE);
  EXPECT_EQ(Moves.size(), 4u) << "minimised, it moved too";
}

}  // namespace
