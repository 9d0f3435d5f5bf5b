// A form's key-down event on real windows, and Alt+Enter typed through the
// input queue: a handler that takes it leaves the system nothing to beep at
// and no window menu to open.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/forms/form.h"
#include "platform/forms/form_resource.h"
#include "tests/platform/forms/held_keys.h"
#include "tests/platform/forms/message_watch.h"
#include "tests/platform/forms/no_key_held.h"
#include "tests/platform/forms/test_form_properties.h"
#include "tests/support/case_names.h"
#include "tests/support/message_pump.h"

namespace {

constexpr TShiftState kAlt = static_cast<TShiftState>(TShiftKey::Alt);

TFormProperties KeyFormProperties() { return TestFormProperties(L"Key test"); }

struct TKeyEventRecord {
  WORD Key;
  TShiftState Shift;
  bool operator==(const TKeyEventRecord&) const = default;
};

// Which key presses a key-down handler takes (sets to 0).
using TKeysTaken = bool (*)(WORD Key, TShiftState Shift);
bool NoKey(WORD, TShiftState) { return false; }
bool AltReturn(WORD Key, TShiftState Shift) { return Key == VK_RETURN && Shift == kAlt; }
bool AltA(WORD Key, TShiftState Shift) { return Key == 'A' && Shift == kAlt; }
bool EveryKey(WORD, TShiftState) { return true; }

// A form that records its key events; its key-down handler takes the keys
// it is told to, as the program's takes Alt+Enter.
class TKeyForm : public TForm {
 public:
  explicit TKeyForm(TKeysTaken Taken) : TForm(KeyFormProperties()) {
    OnKeyDown = [this, Taken](TComponent*, WORD& Key, TShiftState Shift) {
      KeysDown.push_back({.Key = Key, .Shift = Shift});
      if (Taken(Key, Shift)) Key = 0;
    };
    OnKeyUp = [this](TComponent*, WORD& Key, TShiftState Shift) {
      KeysUp.push_back({.Key = Key, .Shift = Shift});
    };
  }

  int AltReturnPresses() const {
    return static_cast<int>(std::count(KeysDown.begin(), KeysDown.end(),
                                       TKeyEventRecord{.Key = VK_RETURN, .Shift = kAlt}));
  }
  bool Released(WORD Key) const {
    return std::any_of(KeysUp.begin(), KeysUp.end(),
                       [Key](const TKeyEventRecord& Up) { return Up.Key == Key; });
  }

  std::vector<TKeyEventRecord> KeysDown, KeysUp;
};

struct TKeyStroke {
  WORD Key;
  bool Release;
};
constexpr TKeyStroke AltDown{VK_MENU, false}, AltUp{VK_MENU, true};
constexpr TKeyStroke ReturnDown{VK_RETURN, false}, ReturnUp{VK_RETURN, true};
constexpr TKeyStroke F4Down{VK_F4, false}, F4Up{VK_F4, true};
constexpr TKeyStroke ADown{'A', false}, AUp{'A', true};
constexpr TKeyStroke SDown{'S', false}, SUp{'S', true};

// Types the strokes through the input queue, as the keyboard would; a key
// pressed again before its release is an auto-repeat.
void Type(const std::vector<TKeyStroke>& Strokes) {
  std::vector<INPUT> Inputs;
  for (const TKeyStroke& Stroke : Strokes) {
    INPUT Input{};
    Input.type = INPUT_KEYBOARD;
    Input.ki.wVk = Stroke.Key;
    Input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(Stroke.Key, MAPVK_VK_TO_VSC));
    Input.ki.dwFlags = Stroke.Release ? KEYEVENTF_KEYUP : 0;
    Inputs.push_back(Input);
  }
  SendInput(static_cast<UINT>(Inputs.size()), Inputs.data(), sizeof(INPUT));
}

struct TTypedCase {
  const char* Name;
  std::vector<TKeyStroke> Typed;
  TKeysTaken HandlerTakes;
  int AltReturnPresses;             // key-down events of Return with Alt held
  std::vector<WPARAM> SysCommands;  // reaching the window
};
using case_names::PrintTo;

// Alt+Enter not taken is a menu search to the system (which beeps when no
// menu item answers): the contrast that shows the watch sees one. Alt+F4
// closes the form even when the handler takes every key.
// clang-format off
const TTypedCase kTypedCases[] = {
    {.Name = "TakenReturnReleasedFirst", .Typed = {AltDown, ReturnDown, ReturnUp, AltUp},
     .HandlerTakes = AltReturn, .AltReturnPresses = 1, .SysCommands = {}},
    {.Name = "TakenAltReleasedFirst",    .Typed = {AltDown, ReturnDown, AltUp, ReturnUp},
     .HandlerTakes = AltReturn, .AltReturnPresses = 1, .SysCommands = {}},
    {.Name = "TakenAndAutoRepeated",     .Typed = {AltDown, ReturnDown, ReturnDown, ReturnDown, ReturnUp, AltUp},
     .HandlerTakes = AltReturn, .AltReturnPresses = 1, .SysCommands = {}},
    // Another key's release leaves the taken one's repeats taken.
    {.Name = "TakenAndRepeatedAfterAnotherKeysRelease", .Typed = {ADown, AltDown, ReturnDown, AUp, ReturnDown, ReturnUp, AltUp},
     .HandlerTakes = AltReturn, .AltReturnPresses = 1, .SysCommands = {}},
    // S, held from before A was taken, repeats: its characters are its own,
    // though its scan code and A's differ in their lowest bit alone.
    {.Name = "AnotherKeysRepeatAfterATakenOne", .Typed = {AltDown, SDown, ADown, SDown, AUp, SUp, AltUp},
     .HandlerTakes = AltA,      .AltReturnPresses = 0, .SysCommands = {SC_KEYMENU, SC_KEYMENU}},
    {.Name = "NotTaken",                 .Typed = {AltDown, ReturnDown, ReturnUp, AltUp},
     .HandlerTakes = NoKey,     .AltReturnPresses = 1, .SysCommands = {SC_KEYMENU}},
    {.Name = "AltF4WithEveryKeyTaken",   .Typed = {AltDown, F4Down, F4Up, AltUp},
     .HandlerTakes = EveryKey,  .AltReturnPresses = 0, .SysCommands = {SC_CLOSE}},
};
// clang-format on

class FormTypedKeysTest : public testing::TestWithParam<TTypedCase> {};

TEST_P(FormTypedKeysTest, ReachTheHandlerOnceAndTheSystemUnlessTaken) {
  const TTypedCase& Case = GetParam();
  ASSERT_TRUE(ReleaseEveryKey()) << "a key stays held before the test types";
  TKeyForm Form(Case.HandlerTakes);
  Form.Show();
  ASSERT_EQ(GetFocus(), Form.Handle());
  const TMessageWatch Watch(Form.Handle());

  Type(Case.Typed);
  const WORD LastKey = Case.Typed.back().Key;
  // A form closed (hidden) on the way gets no more key releases.
  const auto AllArrived = [&] { return Form.Released(LastKey) || !IsWindowVisible(Form.Handle()); };
  ASSERT_TRUE(PumpUntil(AllArrived, 5000)) << "the typed keys did not all arrive";
  DrainMessages();  // the characters of the last keys

  EXPECT_EQ(Form.AltReturnPresses(), Case.AltReturnPresses);
  if (Case.AltReturnPresses > 0) {
    EXPECT_TRUE(Form.Released(VK_RETURN));
  }
  EXPECT_EQ(Watch.Seen(WM_SYSCOMMAND), Case.SysCommands);
}

INSTANTIATE_TEST_SUITE_P(Typed, FormTypedKeysTest, testing::ValuesIn(kTypedCases), TCaseName());

struct TKeyDownCase {
  const char* Name;
  UINT Message;
  LPARAM Flags;
  bool Raised;
};

// Flags of a key message: a repeat count of one, Alt held (the context bit)
// and an auto-repeat (the key was down already).
constexpr LPARAM kOnce = 1;
constexpr LPARAM kAltHeldFlag = LPARAM{1} << 29;
constexpr LPARAM kRepeatFlag = LPARAM{1} << 30;

TEST(FormKeyDown, IsRaisedForEachPressButNotForAutoRepeats) {
  // clang-format off
  const TKeyDownCase Cases[] = {
      {.Name = "press",                .Message = WM_KEYDOWN,    .Flags = 0,                          .Raised = true},
      {.Name = "auto-repeat",          .Message = WM_KEYDOWN,    .Flags = kRepeatFlag,                .Raised = false},
      {.Name = "press with Alt",       .Message = WM_SYSKEYDOWN, .Flags = kAltHeldFlag,               .Raised = true},
      {.Name = "auto-repeat with Alt", .Message = WM_SYSKEYDOWN, .Flags = kAltHeldFlag | kRepeatFlag, .Raised = false},
  };
  // clang-format on
  TKeyForm Form(NoKey);
  for (const TKeyDownCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Form.KeysDown.clear();
    SendMessageW(Form.Handle(), Case.Message, 'A', Case.Flags | kOnce);
    EXPECT_EQ(Form.KeysDown.size(), Case.Raised ? 1u : 0u);
  }
}

struct THeldKeysCase {
  std::vector<BYTE> HeldKeys;
  TShiftState Shift;
};

TEST(FormKeyDown, GetsTheModifiersHeldAtThePress) {
  const TShiftState Shift = static_cast<TShiftState>(TShiftKey::Shift);
  const TShiftState Ctrl = static_cast<TShiftState>(TShiftKey::Ctrl);
  // clang-format off
  const THeldKeysCase Cases[] = {
      {.HeldKeys = {},                              .Shift = 0},
      {.HeldKeys = {VK_SHIFT},                      .Shift = Shift},
      {.HeldKeys = {VK_MENU},                       .Shift = kAlt},
      {.HeldKeys = {VK_CONTROL},                    .Shift = Ctrl},
      {.HeldKeys = {VK_SHIFT, VK_MENU, VK_CONTROL}, .Shift = Shift | kAlt | Ctrl},
  };
  // clang-format on
  TKeyForm Form(NoKey);
  for (const THeldKeysCase& Case : Cases) {
    SCOPED_TRACE("keys held: " + std::to_string(Case.HeldKeys.size()));
    const THeldKeys Held(Case.HeldKeys);
    Form.KeysDown.clear();
    SendMessageW(Form.Handle(), WM_KEYDOWN, 'A', kOnce);
    ASSERT_EQ(Form.KeysDown.size(), 1u);
    EXPECT_EQ(unsigned{Form.KeysDown.front().Shift}, unsigned{Case.Shift});
  }
}

// A handler that takes Alt+A until told not to.
bool GTakesAltA = true;
bool AltAWhileTaken(WORD Key, TShiftState Shift) { return GTakesAltA && AltA(Key, Shift); }

// A taken key whose release went to another window, pressed again and not
// taken this time: its characters are a menu search to the system again.
TEST(FormSysChar, OfAKeyTakenBeforeButNotNowReachesTheSystem) {
  const THeldKeys Held({VK_MENU});
  GTakesAltA = true;
  TKeyForm Form(AltAWhileTaken);
  const LPARAM Flags =
      kAltHeldFlag | kOnce | static_cast<LPARAM>(MapVirtualKeyW('A', MAPVK_VK_TO_VSC)) << 16;
  SendMessageW(Form.Handle(), WM_SYSKEYDOWN, 'A', Flags);
  GTakesAltA = false;
  const TMessageWatch Watch(Form.Handle());
  SendMessageW(Form.Handle(), WM_SYSKEYDOWN, 'A', Flags);
  SendMessageW(Form.Handle(), WM_SYSCHAR, 'a', Flags);
  EXPECT_EQ(Form.KeysDown.size(), 2u);
  EXPECT_TRUE(Watch.Saw(WM_SYSCOMMAND, SC_KEYMENU));
}

// A form described with a key-down handler, as the program's forms are.
class TDescribedForm : public TForm {
 public:
  TDescribedForm() : TForm(KeyFormProperties()) { BindFormEvents(*this, kResource); }
  void FormKeyDown(TComponent*, WORD& Key, TShiftState) { Pressed.push_back(Key); }
  std::vector<WORD> Pressed;

 private:
  static inline const TFormResource<TDescribedForm> kResource = {
      .Properties = KeyFormProperties(), .OnKeyDown = &TDescribedForm::FormKeyDown};
};

TEST(FormKeyDown, IsBoundByTheFormDescription) {
  TDescribedForm Form;
  SendMessageW(Form.Handle(), WM_KEYDOWN, VK_RETURN, kOnce);
  EXPECT_EQ(Form.Pressed, std::vector<WORD>{VK_RETURN});
}

}  // namespace
