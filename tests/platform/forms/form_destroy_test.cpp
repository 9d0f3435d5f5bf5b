// The end of a run: the form's destroy event, then its window, then its
// components (the timer), which must still exist while the window goes; and
// after it, neither window is left and no tick arrives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/timer.h"
#include "tests/platform/forms/test_form_properties.h"
#include "tests/platform/forms/window_life_watch.h"
#include "tests/support/message_pump.h"

namespace {

constexpr wchar_t kFormClass[] = L"CarouselForm";
constexpr wchar_t kTimerClass[] = L"CarouselTimerWindow";

// A form that owns a 10 ms timer, as the main form does.
class TTimedForm : public TForm {
 public:
  TTimedForm() : TForm(Properties()) { Own(std::make_unique<TTimer>(10)); }
  static TFormProperties Properties() { return TestFormProperties(L"Destroy test"); }
};

// Counts the timer messages this thread takes from its queue, whatever window
// they are for. One count at a time.
class TTimerMessageCount {
 public:
  TTimerMessageCount()
      : FHook(SetWindowsHookExW(WH_GETMESSAGE, &Record, nullptr, GetCurrentThreadId())) {
    Active = this;
  }
  ~TTimerMessageCount() {
    UnhookWindowsHookEx(FHook);
    Active = nullptr;
  }
  TTimerMessageCount(const TTimerMessageCount&) = delete;
  TTimerMessageCount& operator=(const TTimerMessageCount&) = delete;

  int Count() const { return FCount; }

 private:
  static LRESULT CALLBACK Record(int Code, WPARAM WParam, LPARAM LParam) {
    const auto* Taken = reinterpret_cast<const MSG*>(LParam);
    if (Active && Code == HC_ACTION && WParam == PM_REMOVE && Taken->message == WM_TIMER) {
      ++Active->FCount;
    }
    return CallNextHookEx(nullptr, Code, WParam, LParam);
  }

  static inline TTimerMessageCount* Active = nullptr;
  HHOOK FHook;
  int FCount = 0;
};

class FormDestroyTest : public ::testing::Test {
 protected:
  void SetUp() override { Application->Initialize(); }
  void TearDown() override { Application->DestroyComponents(); }
};

TEST_F(FormDestroyTest, OnDestroyThenTheWindowThenTheTimerAndNothingIsLeft) {
  std::vector<std::wstring> EndOfRun;
  const TWindowLifeWatch Watch({kFormClass, kTimerClass}, EndOfRun);
  TTimedForm* Form = nullptr;
  Application->CreateForm(Form);
  ASSERT_NE(Form, nullptr);
  ASSERT_EQ(Watch.Created().size(), 2u);  // the form's window and its timer's
  Form->OnDestroy = [&](TComponent*) { EndOfRun.push_back(L"OnDestroy"); };
  {
    // The timer ticks while the form lives: the count below would see it.
    const TTimerMessageCount Ticks;
    PumpUntil([&] { return Ticks.Count() > 0; }, 3000);
    ASSERT_GT(Ticks.Count(), 0);
  }

  Application->DestroyComponents();
  EXPECT_EQ(EndOfRun, (std::vector<std::wstring>{L"OnDestroy", kFormClass, kTimerClass}));
  for (const HWND Window : Watch.Created()) EXPECT_FALSE(IsWindow(Window));
  const TTimerMessageCount Ticks;
  PumpFor(100);  // ten of the timer's intervals
  EXPECT_EQ(Ticks.Count(), 0);
}

// Destroyed once already (its window and its timer gone at once), a form is
// not destroyed again at the end of the run.
TEST_F(FormDestroyTest, BeforeDestructionRunsOnce) {
  TTimedForm* Form = nullptr;
  Application->CreateForm(Form);
  ASSERT_NE(Form, nullptr);
  int Destroyed = 0;
  Form->OnDestroy = [&](TComponent*) { ++Destroyed; };
  Form->BeforeDestruction();
  EXPECT_EQ(Form->Handle(), nullptr);
  EXPECT_EQ(FindWindowExW(HWND_MESSAGE, nullptr, kTimerClass, nullptr), nullptr);
  Application->DestroyComponents();
  EXPECT_EQ(Destroyed, 1);
}

// Shown again from its destroy handler (which may see the display change as
// it lets go of a full-screen device), a form being destroyed stays hidden.
TEST_F(FormDestroyTest, AFormBeingDestroyedIsNotShownAgain) {
  TTimedForm* Form = nullptr;
  Application->CreateForm(Form);
  ASSERT_NE(Form, nullptr);
  Form->Show();
  const HWND Window = Form->Handle();
  bool VisibleInHandler = true;
  Form->OnDestroy = [&](TComponent*) {
    Form->EnsureShown();
    VisibleInHandler = IsWindowVisible(Window) != FALSE;
  };
  Application->DestroyComponents();
  EXPECT_FALSE(VisibleInHandler);
}

}  // namespace
