// Which modifiers a key event's shift state says were held, as the program's
// key handlers ask it (Alt+Enter, not Enter alone).
#include <gtest/gtest.h>

#include <string>

#include "platform/forms/component.h"

namespace {

constexpr TShiftState Bit(TShiftKey Key) { return static_cast<TShiftState>(Key); }

struct TShiftStateCase {
  TShiftState State;
  bool Shift, Alt, Ctrl;
};

TEST(ShiftState, HasShiftKeyAnswersForEachModifierAlone) {
  const TShiftState Shift = Bit(TShiftKey::Shift), Alt = Bit(TShiftKey::Alt);
  const TShiftState Ctrl = Bit(TShiftKey::Ctrl);
  // clang-format off
  const TShiftStateCase Cases[] = {
      {.State = 0,                  .Shift = false, .Alt = false, .Ctrl = false},
      {.State = Shift,              .Shift = true,  .Alt = false, .Ctrl = false},
      {.State = Alt,                .Shift = false, .Alt = true,  .Ctrl = false},
      {.State = Ctrl,               .Shift = false, .Alt = false, .Ctrl = true},
      {.State = Alt | Ctrl,         .Shift = false, .Alt = true,  .Ctrl = true},
      {.State = Shift | Alt | Ctrl, .Shift = true,  .Alt = true,  .Ctrl = true},
  };
  // clang-format on
  for (const TShiftStateCase& Case : Cases) {
    SCOPED_TRACE("state " + std::to_string(Case.State));
    EXPECT_EQ(HasShiftKey(Case.State, TShiftKey::Shift), Case.Shift);
    EXPECT_EQ(HasShiftKey(Case.State, TShiftKey::Alt), Case.Alt);
    EXPECT_EQ(HasShiftKey(Case.State, TShiftKey::Ctrl), Case.Ctrl);
  }
}

}  // namespace
