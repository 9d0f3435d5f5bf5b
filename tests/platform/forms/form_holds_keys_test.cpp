// Whether keys pressed now are a form's: only while its window is in front
// and no move, size or menu loop of the system has taken them; and whether
// those told since the last ask were, across a change of where they went.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/forms/form.h"
#include "tests/platform/forms/test_form_properties.h"
#include "tests/support/case_names.h"
#include "tests/support/test_window.h"

namespace {

// What the system tells the form's window, or does, before the question.
struct THoldsCase {
  const char* Name;
  std::vector<UINT> Messages;  // sent in turn
  bool OtherWindowInFront;
  bool Holds;
};

using case_names::PrintTo;

// clang-format off
const THoldsCase kHoldsCases[] = {
  {"InFront",                {},                                      false, true},
  {"AnotherWindowInFront",   {},                                      true,  false},
  {"MovedOrSized",           {WM_ENTERSIZEMOVE},                      false, false},
  {"AfterTheMove",           {WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE},     false, true},
  {"InItsWindowMenu",        {WM_ENTERMENULOOP},                      false, false},
  {"AfterTheMenu",           {WM_ENTERMENULOOP, WM_EXITMENULOOP},     false, true},
  {"MenuClosedStillMoving",  {WM_ENTERSIZEMOVE, WM_ENTERMENULOOP, WM_EXITMENULOOP}, false, false},
};
// clang-format on

class FormHoldsTheKeysTest : public testing::TestWithParam<THoldsCase> {};

TEST_P(FormHoldsTheKeysTest, OnlyInFrontAndOutsideTheSystemsLoops) {
  const THoldsCase& C = GetParam();
  TForm Form(TestFormProperties(L"Keys test"));
  Form.Show();
  const TTestWindow Other;
  SetForegroundWindow(C.OtherWindowInFront ? Other.Handle() : Form.Handle());
  for (const UINT Message : C.Messages) SendMessageW(Form.Handle(), Message, FALSE, 0);
  EXPECT_EQ(Form.HoldsTheKeys(), C.Holds);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormHoldsTheKeysTest, testing::ValuesIn(kHoldsCases), TCaseName());

// The window menu's Move, from the keyboard: inside the system's loop the
// keys are not the form's; the loop ended, they are again.
TForm* GMoved = nullptr;
std::vector<bool> GHeldInTheLoop;

void CALLBACK AskInTheLoop(HWND, UINT, UINT_PTR Timer, DWORD) {
  KillTimer(nullptr, Timer);
  GHeldInTheLoop.push_back(GMoved->HoldsTheKeys());
  PostMessageW(GMoved->Handle(), WM_KEYDOWN, VK_RETURN, 1);  // ends the keyboard move
}

TEST(FormHoldsTheKeys, NotInTheSystemsMoveLoop) {
  TForm Form(TestFormProperties(L"Move test"));
  Form.Show();
  GMoved = &Form;
  GHeldInTheLoop.clear();
  ASSERT_TRUE(Form.HoldsTheKeys());
  SetTimer(nullptr, 0, 50, &AskInTheLoop);
  SendMessageW(Form.Handle(), WM_SYSCOMMAND, SC_MOVE, 0);
  EXPECT_EQ(GHeldInTheLoop, std::vector<bool>{false});
  EXPECT_TRUE(Form.HoldsTheKeys());
  GMoved = nullptr;
}

// Asked before each tick's look at the keys: the keys told since the last
// ask are the form's only where it held them all that time; across a change
// of where they went, not at the first ask after it, nor for the next 60 ms
// or so, while the system's looks catch up.
TEST(FormHeldTheKeysSinceAsked, NotAcrossAChangeNorWhileTheLooksCatchUp) {
  TForm Form(TestFormProperties(L"Keys since test"));
  Form.Show();
  const TTestWindow Other;
  const auto Caught = [] { Sleep(70); };
  SetForegroundWindow(Form.Handle());
  Caught();
  EXPECT_FALSE(Form.HeldTheKeysSinceAsked()) << "the first ask after it came to the front";
  EXPECT_TRUE(Form.HeldTheKeysSinceAsked());

  // Another window in front for a while, and the form in front again.
  SetForegroundWindow(Other.Handle());
  SetForegroundWindow(Form.Handle());
  EXPECT_TRUE(Form.HoldsTheKeys());
  EXPECT_FALSE(Form.HeldTheKeysSinceAsked());
  EXPECT_FALSE(Form.HeldTheKeysSinceAsked()) << "asked again at once, the looks still catch up";
  Caught();
  EXPECT_TRUE(Form.HeldTheKeysSinceAsked());

  // The system's move loop begun and ended between two asks, however long ago.
  SendMessageW(Form.Handle(), WM_ENTERSIZEMOVE, 0, 0);
  SendMessageW(Form.Handle(), WM_EXITSIZEMOVE, 0, 0);
  Caught();
  EXPECT_FALSE(Form.HeldTheKeysSinceAsked());
  EXPECT_TRUE(Form.HeldTheKeysSinceAsked());

  // Not holding them now is a no, however long ago the last change was.
  SetForegroundWindow(Other.Handle());
  Caught();
  EXPECT_FALSE(Form.HeldTheKeysSinceAsked());
  EXPECT_FALSE(Form.HeldTheKeysSinceAsked());
}

}  // namespace
