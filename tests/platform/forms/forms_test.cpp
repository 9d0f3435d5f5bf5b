// The application object, form and timer, on real Win32 windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/form_resource.h"
#include "platform/forms/timer.h"

namespace {

std::vector<std::string> Events;

class TTestForm : public TForm {
 public:
  TTestForm() : TForm(Properties()) {}
  static TFormProperties Properties() {
    TFormProperties p;
    p.Left = 30;
    p.Top = 40;
    p.Width = 319;
    p.Height = 200;
    p.Caption = L"Test form";
    return p;
  }
};

class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Events.clear();
    Application->Initialize();
    Application->OnException = [](const std::string& Message) {
      Events.push_back("report:" + Message);
    };
  }
  void TearDown() override { Application->OnException = nullptr; }
};

// Pumps messages for a while, as the loop would.
void Pump(DWORD Milliseconds) {
  const DWORD until = GetTickCount() + Milliseconds;
  MSG message;
  while (static_cast<LONG>(until - GetTickCount()) > 0) {
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    } else {
      Sleep(1);
    }
  }
}

TEST_F(FrameworkTest, FormWindowTakesItsProperties) {
  TTestForm form;
  ASSERT_TRUE(IsWindow(form.Handle()));
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
  RECT r;
  GetWindowRect(form.Handle(), &r);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(r.right - r.left, 319);
  EXPECT_EQ(r.bottom - r.top, 200);
  wchar_t caption[64] = {};
  GetWindowTextW(form.Handle(), caption, 64);
  EXPECT_STREQ(caption, L"Test form");
}

TEST_F(FrameworkTest, RunShowsMainFormBeforeAnyMessageAndEndsOnClose) {
  TTestForm* form = nullptr;
  Application->CreateForm(form);
  TTestForm* second = nullptr;
  Application->CreateForm(second);
  EXPECT_EQ(Application->MainForm(), form);

  PostMessageW(form->Handle(), WM_KEYUP, 'A', 0);
  PostMessageW(form->Handle(), WM_KEYUP, VK_ESCAPE, 0);
  PostMessageW(form->Handle(), WM_KEYUP, 'B', 0);  // after Close: not handled
  form->OnShow = [&](TComponent* Sender) {
    EXPECT_EQ(Sender, form);
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    Events.push_back("show");
  };
  form->OnKeyUp = [&](TComponent*, WORD& Key, TShiftState) {
    Events.push_back("key:" + std::to_string(Key));
    if (Key == VK_ESCAPE) form->Close();
  };
  const HWND window = form->Handle();
  form->OnDestroy = [&, window](TComponent*) {
    // Hidden already, window still there.
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_TRUE(IsWindow(window));
    Events.push_back("destroy");
  };
  Application->Run();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(Events, (std::vector<std::string>{"show", "key:65", "key:27", "destroy"}));
  EXPECT_EQ(Application->MainForm(), nullptr);
}

// Presses and releases Key through the input queue, as the keyboard would.
void TypeKey(WORD Key) {
  INPUT Inputs[2] = {};
  for (INPUT& Input : Inputs) {
    Input.type = INPUT_KEYBOARD;
    Input.ki.wVk = Key;
  }
  Inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, Inputs, sizeof(INPUT));
}

// A show handler that makes the window visible without activating it and
// hands the focus to another window, as a full-screen Direct3D runtime may do
// while it creates its device: the shown main form takes the keyboard anyway.
TEST_F(FrameworkTest, ShownMainFormTakesTheKeyboardWhateverItsShowHandlerDid) {
  TTestForm* Form = nullptr;
  Application->CreateForm(Form);
  TTestForm* Other = nullptr;
  Application->CreateForm(Other);
  Form->OnShow = [&](TComponent*) {
    SetWindowPos(Form->Handle(), nullptr, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(Other->Handle(), SW_SHOWNORMAL);
    SetForegroundWindow(Other->Handle());
    SetFocus(Other->Handle());
    Events.push_back("show");
    // The handler really did leave the keyboard with the other window.
    EXPECT_TRUE(IsWindowVisible(Form->Handle()));
    EXPECT_EQ(GetFocus(), Other->Handle());
  };
  const auto RecordKey = [](const char* Name) {
    return [Name](TComponent*, WORD& Key, TShiftState) {
      Events.push_back(std::string(Name) + ":" + std::to_string(Key));
      Application->Terminate();
    };
  };
  Form->OnKeyUp = RecordKey("form");
  Other->OnKeyUp = RecordKey("other");

  // The first tick comes from the message loop, after Run has shown the form.
  HWND Foreground = nullptr, Focus = nullptr;
  TTimer AfterShow(10);
  AfterShow.OnTimer = [&](TComponent*) {
    AfterShow.SetEnabled(false);
    Foreground = GetForegroundWindow();
    Focus = GetFocus();
    TypeKey('K');
  };
  TTimer GiveUp(3000);
  GiveUp.OnTimer = [](TComponent*) {
    Events.push_back("no key release arrived");
    Application->Terminate();
  };
  const HWND Window = Form->Handle();
  Application->Run();
  EXPECT_EQ(Foreground, Window);
  EXPECT_EQ(Focus, Window);
  EXPECT_EQ(Events, (std::vector<std::string>{"show", "form:75"}));
}

TEST_F(FrameworkTest, ExceptionsFromHandlersReachTheReportAndTheLoopGoesOn) {
  TTestForm* form = nullptr;
  Application->CreateForm(form);
  form->OnShow = [](TComponent*) { throw std::runtime_error("Bitmap image is not valid"); };
  form->OnKeyUp = [&](TComponent*, WORD& Key, TShiftState) {
    if (Key == 'X') throw std::runtime_error("from a key");
    Events.push_back("key");
    form->Close();
  };
  PostMessageW(form->Handle(), WM_KEYUP, 'X', 0);
  PostMessageW(form->Handle(), WM_KEYUP, VK_ESCAPE, 0);
  Application->Run();
  EXPECT_EQ(Events, (std::vector<std::string>{"report:Bitmap image is not valid",
                                              "report:from a key", "key"}));
}

TEST_F(FrameworkTest, WindowCloseEndsTheLoop) {
  TTestForm* form = nullptr;
  Application->CreateForm(form);
  PostMessageW(form->Handle(), WM_CLOSE, 0, 0);
  form->OnDestroy = [](TComponent*) { Events.push_back("destroy"); };
  Application->Run();
  EXPECT_EQ(Events, std::vector<std::string>{"destroy"});
}

TEST_F(FrameworkTest, TimerIsEnabledAndTicksAsMessages) {
  TTimer timer(10);
  EXPECT_TRUE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 10u);
  int ticks = 0;
  timer.OnTimer = [&](TComponent* Sender) {
    EXPECT_EQ(Sender, &timer);
    ++ticks;
  };
  Sleep(50);
  EXPECT_EQ(ticks, 0);  // nothing without a message loop
  Pump(300);
  EXPECT_GE(ticks, 1);
  timer.SetEnabled(false);
  const int stopped = ticks;
  Pump(100);
  EXPECT_EQ(ticks, stopped);
}

TEST_F(FrameworkTest, TimerHandlerIsNotReenteredAndLateTicksAreNotQueued) {
  TTimer timer(10);
  int calls = 0, depth = 0, deepest = 0;
  timer.OnTimer = [&](TComponent*) {
    ++calls;
    deepest = std::max(deepest, ++depth);
    if (calls == 1) Pump(100);  // like a message box inside a handler
    Sleep(60);                  // six intervals fall due meanwhile
    --depth;
  };
  Pump(400);
  EXPECT_EQ(deepest, 1);
  // Each handler call takes 60 ms or more: never the 40 a 10 ms queue would give.
  EXPECT_LE(calls, 8);
  EXPECT_GE(calls, 1);
}

TEST_F(FrameworkTest, TimerExceptionGoesToTheReport) {
  TTimer timer(10);
  timer.OnTimer = [&](TComponent*) {
    timer.SetEnabled(false);
    throw std::runtime_error("tick failed");
  };
  Pump(100);
  EXPECT_EQ(Events, std::vector<std::string>{"report:tick failed"});
}

}  // namespace
