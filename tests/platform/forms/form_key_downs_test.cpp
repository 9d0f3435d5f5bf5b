// Which keys' key-downs reached a form's window since it was last asked:
// those sent to it, a repeat or an Alt combination among them, each told
// once; not those the system's move loop takes for itself.
#include <gtest/gtest.h>

#include <vector>

#include <windows.h>

#include "platform/forms/form.h"
#include "tests/platform/forms/test_form_properties.h"
#include "tests/support/case_names.h"

namespace {

using case_names::PrintTo;

constexpr LPARAM kRepeat = LPARAM{1} << 30;  // the key was down already

struct TKeyMessage {
  UINT Message;
  WPARAM Key;
  LPARAM Flags;
};

struct TKeyDownCase {
  const char* Name;
  std::vector<TKeyMessage> Sent;
  bool RightTold;
};

// clang-format off
const TKeyDownCase kKeyDowns[] = {
  {"NothingSent",        {},                                          false},
  {"KeyDown",            {{WM_KEYDOWN, VK_RIGHT, 1}},                 true},
  {"WithAlt",            {{WM_SYSKEYDOWN, VK_RIGHT, 1}},              true},
  {"ARepeat",            {{WM_KEYDOWN, VK_RIGHT, kRepeat | 1}},       true},
  {"AnotherKey",         {{WM_KEYDOWN, VK_LEFT, 1}},                  false},
  {"OnlyItsRelease",     {{WM_KEYUP, VK_RIGHT, 1}},                   false},
  {"DownAndUp",          {{WM_KEYDOWN, VK_RIGHT, 1}, {WM_KEYUP, VK_RIGHT, 1}}, true},
};
// clang-format on

class FormKeyDownsTest : public testing::TestWithParam<TKeyDownCase> {};

TEST_P(FormKeyDownsTest, EachKeyDownIsToldOnce) {
  const TKeyDownCase& C = GetParam();
  TForm Form(TestFormProperties(L"Key-downs test"));
  Form.Show();
  for (const TKeyMessage& Sent : C.Sent)
    SendMessageW(Form.Handle(), Sent.Message, Sent.Key, Sent.Flags);
  EXPECT_EQ(Form.TookKeyDownSinceAsked(VK_RIGHT), C.RightTold);
  EXPECT_FALSE(Form.TookKeyDownSinceAsked(VK_RIGHT)) << "told again";
}

INSTANTIATE_TEST_SUITE_P(Cases, FormKeyDownsTest, testing::ValuesIn(kKeyDowns), TCaseName());

TEST(FormKeyDowns, AKeyOutsideTheVirtualKeysIsNeverTold) {
  TForm Form(TestFormProperties(L"Key-downs test"));
  EXPECT_FALSE(Form.TookKeyDownSinceAsked(0x1000));
}

// The window menu's Move, from the keyboard: the system's loop takes the
// arrows (they move the window) and Return (it ends the move); none reaches
// the form.
TForm* GMoved = nullptr;
std::vector<bool> GInTheLoop;

void CALLBACK ArrowsInTheLoop(HWND, UINT, UINT_PTR Timer, DWORD) {
  KillTimer(nullptr, Timer);
  GInTheLoop.push_back(GMoved->InMoveLoop());
  PostMessageW(GMoved->Handle(), WM_KEYDOWN, VK_RIGHT, 1);
  PostMessageW(GMoved->Handle(), WM_KEYDOWN, VK_RETURN, 1);  // ends the keyboard move
}

TEST(FormKeyDowns, NoneFromTheSystemsMoveLoop) {
  TForm Form(TestFormProperties(L"Move test"));
  Form.Show();
  GMoved = &Form;
  GInTheLoop.clear();
  SetTimer(nullptr, 0, 50, &ArrowsInTheLoop);
  SendMessageW(Form.Handle(), WM_SYSCOMMAND, SC_MOVE, 0);
  ASSERT_EQ(GInTheLoop, std::vector<bool>{true}) << "the keys came inside the loop";
  EXPECT_FALSE(Form.TookKeyDownSinceAsked(VK_RIGHT));
  EXPECT_FALSE(Form.TookKeyDownSinceAsked(VK_RETURN));
  // Out of the loop, the same key reaches it.
  SendMessageW(Form.Handle(), WM_KEYDOWN, VK_RIGHT, 1);
  EXPECT_TRUE(Form.TookKeyDownSinceAsked(VK_RIGHT));
  GMoved = nullptr;
}

}  // namespace
