// Windows bound to the objects that handle their messages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/forms/bound_window.h"

namespace {

constexpr TWindowClass kTestWindowClass = {.Name = L"CarouselBoundTest", .Purpose = "a test"};
constexpr UINT kPing = WM_APP + 1;

// Records the messages it gets; refuses its window when told to.
class TRecordingTarget : public TMessageTarget {
 public:
  explicit TRecordingTarget(bool RefuseWindow = false) : FRefuseWindow(RefuseWindow) {}

  LRESULT HandleMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) override {
    Messages.push_back(Message);
    if (Message == WM_NCCREATE && FRefuseWindow) return FALSE;
    if (Message == kPing) return reinterpret_cast<LRESULT>(this);
    return DefWindowProcW(Window, Message, WParam, LParam);
  }

  std::vector<UINT> Messages;

 private:
  bool FRefuseWindow;
};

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

TEST(BoundWindow, ARefusedWindowRaisesAPlainError) {
  TRecordingTarget Refusing(/*RefuseWindow=*/true);
  try {
    CreateBoundWindow(kTestWindowClass, {.Parent = HWND_MESSAGE}, Refusing);
    ADD_FAILURE() << "a window that its target refused";
  } catch (const std::runtime_error& Error) {
    EXPECT_THAT(Error.what(), ::testing::StartsWith("Cannot create the window of a test"));
  }
}

}  // namespace
