// Windows bound to the objects that handle their messages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/bound_window.h"

namespace {

constexpr TWindowClass kTestWindowClass = {.Name = L"CarouselBoundTest", .Purpose = "a test"};
constexpr UINT kPing = WM_APP + 1;

// Records the messages it gets; refuses its window at RefusedMessage, as a
// handler may, with the answer that refuses it there.
class TRecordingTarget : public TMessageTarget {
 public:
  explicit TRecordingTarget(UINT RefusedMessage = 0, LRESULT Refusal = 0)
      : FRefusedMessage(RefusedMessage), FRefusal(Refusal) {}

  LRESULT HandleMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) override {
    Messages.push_back(Message);
    if (Message == FRefusedMessage) return FRefusal;
    if (Message == kPing) return reinterpret_cast<LRESULT>(this);
    return DefWindowProcW(Window, Message, WParam, LParam);
  }

  std::vector<UINT> Messages;

 private:
  UINT FRefusedMessage;
  LRESULT FRefusal;
};

// The message CreateBoundWindow raises, or "" when it made the window.
std::string CreationError(const TWindowLayout& Layout, TMessageTarget& Target) {
  try {
    DestroyBoundWindow(CreateBoundWindow(kTestWindowClass, Layout, Target));
    return "";
  } catch (const std::runtime_error& Error) {
    return Error.what();
  }
}

// A code left behind by an earlier, unrelated call.
constexpr DWORD kStaleError = ERROR_FILE_NOT_FOUND;

TEST(BoundWindow, EachTargetGetsItsWindowsMessagesFromTheFirstUntilDestroyed) {
  TRecordingTarget First, Second;
  const HWND FirstWindow = CreateBoundWindow(kTestWindowClass, {.Parent = HWND_MESSAGE}, First);
  const HWND SecondWindow = CreateBoundWindow(kTestWindowClass, {.Parent = HWND_MESSAGE}, Second);
  ASSERT_FALSE(First.Messages.empty());
  EXPECT_EQ(First.Messages.front(), static_cast<UINT>(WM_NCCREATE));
  EXPECT_EQ(SendMessageW(FirstWindow, kPing, 0, 0), reinterpret_cast<LRESULT>(&First));
  EXPECT_EQ(SendMessageW(SecondWindow, kPing, 0, 0), reinterpret_cast<LRESULT>(&Second));

  DestroyBoundWindow(FirstWindow);
  EXPECT_FALSE(IsWindow(FirstWindow));
  EXPECT_THAT(First.Messages, ::testing::Not(::testing::Contains(WM_DESTROY)));
  DestroyBoundWindow(SecondWindow);
}

struct TRefusalCase {
  const char* Name;
  UINT RefusedMessage;
  LRESULT Refusal;
};

// The handler refusing its window is no system error: the report names none,
// whatever code an earlier call left.
TEST(BoundWindow, AWindowItsHandlerRefusesRaisesAPlainError) {
  // clang-format off
  const TRefusalCase Cases[] = {
      {.Name = "WM_NCCREATE answered FALSE", .RefusedMessage = WM_NCCREATE, .Refusal = FALSE},
      {.Name = "WM_CREATE answered -1",      .RefusedMessage = WM_CREATE,   .Refusal = -1},
  };
  // clang-format on
  for (const TRefusalCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TRecordingTarget Refusing(Case.RefusedMessage, Case.Refusal);
    SetLastError(kStaleError);
    EXPECT_EQ(CreationError({.Parent = HWND_MESSAGE}, Refusing),
              "Cannot create the window of a test");
    EXPECT_THAT(Refusing.Messages, ::testing::Contains(Case.RefusedMessage));
  }
}

// Windows refusing the window itself sets the code the report names.
TEST(BoundWindow, AWindowTheSystemRefusesNamesTheSystemError) {
  TRecordingTarget Target;
  const HWND NoWindow = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7FFFFFF0));
  ASSERT_FALSE(IsWindow(NoWindow));
  SetLastError(kStaleError);
  EXPECT_EQ(CreationError({.Style = WS_CHILD, .Parent = NoWindow}, Target),
            "Cannot create the window of a test (system error " +
                std::to_string(ERROR_INVALID_WINDOW_HANDLE) + ")");
  EXPECT_TRUE(Target.Messages.empty());
}

}  // namespace
