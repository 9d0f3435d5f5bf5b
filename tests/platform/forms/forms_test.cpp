// The application object, form and timer, on real Win32 windows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/form_resource.h"
#include "platform/forms/timer.h"
#include "tests/platform/forms/held_keys.h"
#include "tests/platform/forms/message_watch.h"
#include "tests/platform/forms/no_key_held.h"
#include "tests/platform/forms/test_form_properties.h"
#include "tests/support/message_pump.h"

namespace {

// Runs the application object, its forms and its timers against real windows and a real message
// loop, and checks what their handlers did. Handlers append short strings to Events, a log at
// namespace scope that lambdas without captures can reach too, and a test compares it with the
// expected order. The fixture empties the log, initializes the shared Application and sends
// reported exceptions into the log. A test that runs the loop creates its forms first, the main
// form before the others, then sets handlers, posts messages and calls Run; timers are also driven
// by Pump without Run. Window hooks make window creation fail on demand.
std::vector<std::string> Events;

class TTestForm : public TForm {
 public:
  TTestForm() : TForm(Properties()) {}
  // Static because it is called while the base is being constructed, before there is a form object
  // to call it on.
  static TFormProperties Properties() { return TestFormProperties(L"Test form"); }
};

class FormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Events.clear();
    Application->Initialize();
    // Without a handler the report is a message box, which would hold the test in its own loop
    // until someone pressed OK.
    Application->OnException = [](const std::string& Message) {
      Events.push_back("report:" + Message);
    };
  }
  void TearDown() override {
    // Application outlives the test, so neither the handler nor the components may carry over into
    // the next one.
    Application->OnException = nullptr;
    Application->DestroyComponents();
  }
};

TEST_F(FormsTest, FormWindowTakesItsProperties) {
  TTestForm Form;
  ASSERT_TRUE(IsWindow(Form.Handle()));
  EXPECT_FALSE(IsWindowVisible(Form.Handle()));
  RECT Rect;
  GetWindowRect(Form.Handle(), &Rect);
  // GetWindowRect gives screen coordinates of the whole window, so 319 x 200 is the outer size
  // with the frame, not the client area.
  EXPECT_EQ(Rect.left, 30);
  EXPECT_EQ(Rect.top, 40);
  EXPECT_EQ(Rect.right - Rect.left, 319);
  EXPECT_EQ(Rect.bottom - Rect.top, 200);
  wchar_t Caption[64] = {};
  GetWindowTextW(Form.Handle(), Caption, 64);
  EXPECT_STREQ(Caption, L"Test form");
}

TEST_F(FormsTest, RunShowsMainFormBeforeAnyMessageAndEndsOnClose) {
  TTestForm* Form = nullptr;
  Application->CreateForm(Form);
  TTestForm* Second = nullptr;
  Application->CreateForm(Second);
  EXPECT_EQ(Application->MainForm(), Form);

  // Posted before Run, so the keys already wait in the queue when the form is shown; "show" ahead
  // of "key:65" in the log proves that no message was handled first.
  PostMessageW(Form->Handle(), WM_KEYUP, 'A', 0);
  PostMessageW(Form->Handle(), WM_KEYUP, VK_ESCAPE, 0);
  PostMessageW(Form->Handle(), WM_KEYUP, 'B', 0);  // after Close: not handled
  Form->OnShow = [&](TComponent* Sender) {
    EXPECT_EQ(Sender, Form);
    EXPECT_FALSE(IsWindowVisible(Form->Handle()));
    Events.push_back("show");
  };
  Form->OnKeyUp = [&](TComponent*, WORD& Key, TShiftState) {
    Events.push_back("key:" + std::to_string(Key));
    if (Key == VK_ESCAPE) Form->Close();
  };
  const HWND Window = Form->Handle();
  // The handle is captured as a copy, so the checks need not ask a form that is being destroyed
  // for it.
  Form->OnDestroy = [&, Window](TComponent*) {
    // Hidden already, window still there.
    EXPECT_FALSE(IsWindowVisible(Window));
    EXPECT_TRUE(IsWindow(Window));
    Events.push_back("destroy");
  };
  Application->Run();
  // Run has destroyed the forms by now: only the saved handle may be used, as Form points to
  // nothing valid.
  EXPECT_FALSE(IsWindow(Window));
  // 'A' is 65 and VK_ESCAPE is 27; a 'B' handled after Close would add "key:66".
  EXPECT_EQ(Events, (std::vector<std::string>{"show", "key:65", "key:27", "destroy"}));
  EXPECT_EQ(Application->MainForm(), nullptr);
}

// A quit message posted by someone else (a message box's owner, a runtime)
// ends the loop as Terminate would.
TEST_F(FormsTest, AQuitMessageFromAnyoneEndsTheRun) {
  TTestForm* Form = nullptr;
  Application->CreateForm(Form);
  Form->OnShow = [](TComponent*) { PostQuitMessage(0); };
  TTimer GiveUp(3000);
  GiveUp.OnTimer = [](TComponent*) {
    Events.push_back("the quit message did not end the run");
    Application->Terminate();
  };
  Form->OnDestroy = [](TComponent*) { Events.push_back("destroy"); };
  Application->Run();
  EXPECT_EQ(Events, std::vector<std::string>{"destroy"});
}

// Presses and releases Key through the input queue, as the keyboard would.
void TypeKey(WORD Key) {
  INPUT Inputs[2] = {};
  for (INPUT& Input : Inputs) {
    Input.type = INPUT_KEYBOARD;
    Input.ki.wVk = Key;
  }
  Inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  // Injected input goes to whichever window has the keyboard, unlike a posted message, which names
  // its window. That is what lets the test see who really gets the key.
  SendInput(2, Inputs, sizeof(INPUT));
}

// A show handler that makes the window visible without activating it and
// hands the focus to another window, as a full-screen Direct3D runtime may do
// while it creates its device: the shown main form takes the keyboard anyway.
TEST_F(FormsTest, ShownMainFormTakesTheKeyboardWhateverItsShowHandlerDid) {
  // Done before the forms exist: a leftover release reaching one of them would be logged as the
  // typed key and end the run.
  ASSERT_TRUE(ReleaseEveryKey()) << "a key stays held before the test types";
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
    // Name is captured by value because the returned handler outlives this call. The first release
    // to reach either form ends the run.
    return [Name](TComponent*, WORD& Key, TShiftState) {
      Events.push_back(std::string(Name) + ":" + std::to_string(Key));
      Application->Terminate();
    };
  };
  Form->OnKeyUp = RecordKey("form");
  Other->OnKeyUp = RecordKey("other");

  // The first tick comes from the message loop, after Run has shown the form.
  HWND Foreground = nullptr, Focus = nullptr;
  bool Typed = false;
  TTimer AfterShow(10);
  AfterShow.OnTimer = [&](TComponent*) {
    // The timer keeps ticking until the run ends; only the first tick may sample the focus and
    // type.
    if (Typed) return;
    Typed = true;
    // Sampled inside the loop and compared after it, since the window is gone once Run returns.
    Foreground = GetForegroundWindow();
    Focus = GetFocus();
    TypeKey('K');
  };
  // If the key reached neither form, nothing else would end the loop. This turns a hang into a
  // failure, because the extra entry makes the log differ.
  TTimer GiveUp(3000);
  GiveUp.OnTimer = [](TComponent*) {
    Events.push_back("no key release arrived");
    Application->Terminate();
  };
  const HWND Window = Form->Handle();
  Application->Run();
  EXPECT_EQ(Foreground, Window);
  EXPECT_EQ(Focus, Window);
  EXPECT_EQ(Events, (std::vector<std::string>{"show", "form:" + std::to_string('K')}));
}

// The run's loop makes characters of the keys typed, as the system's menus
// and dialogs expect (Alt+Space's window menu comes from its character).
TEST_F(FormsTest, RunMakesCharactersOfTypedKeys) {
  ASSERT_TRUE(ReleaseEveryKey()) << "a key stays held before the test types";
  TTestForm* Form = nullptr;
  Application->CreateForm(Form);
  Form->OnKeyUp = [](TComponent*, WORD&, TShiftState) { Application->Terminate(); };
  bool Typed = false;
  TTimer AfterShow(10);
  AfterShow.OnTimer = [&](TComponent*) {
    if (Typed) return;
    Typed = true;
    TypeKey('K');
  };
  TTimer GiveUp(3000);
  GiveUp.OnTimer = [](TComponent*) {
    Events.push_back("no key release arrived");
    Application->Terminate();
  };
  const TMessageWatch Watch(Form->Handle());
  Application->Run();
  EXPECT_TRUE(Events.empty());
  EXPECT_TRUE(Watch.Saw(WM_CHAR, 'k'));
}

// Something thrown that is no std::exception is reported too, as an
// unknown one, once.
TEST_F(FormsTest, ExceptionsFromHandlersReachTheReportAndTheLoopGoesOn) {
  struct TNotAStandardException {};
  TTestForm* Form = nullptr;
  Application->CreateForm(Form);
  Form->OnShow = [](TComponent*) { throw std::runtime_error("Bitmap image is not valid"); };
  Form->OnKeyUp = [&](TComponent*, WORD& Key, TShiftState) {
    if (Key == 'X') throw std::runtime_error("from a key");
    if (Key == 'Y') throw TNotAStandardException{};
    Events.push_back("key");
    Form->Close();
  };
  PostMessageW(Form->Handle(), WM_KEYUP, 'X', 0);
  PostMessageW(Form->Handle(), WM_KEYUP, 'Y', 0);
  PostMessageW(Form->Handle(), WM_KEYUP, VK_ESCAPE, 0);
  Application->Run();
  EXPECT_EQ(Events,
            (std::vector<std::string>{"report:Bitmap image is not valid", "report:from a key",
                                      "report:Unknown exception", "key"}));
}

TEST_F(FormsTest, WindowCloseEndsTheLoop) {
  TTestForm* Form = nullptr;
  Application->CreateForm(Form);
  PostMessageW(Form->Handle(), WM_CLOSE, 0, 0);
  // Setting the handler after posting is early enough: the posted WM_CLOSE is not dispatched until
  // Run pumps the queue.
  Form->OnDestroy = [](TComponent*) { Events.push_back("destroy"); };
  Application->Run();
  EXPECT_EQ(Events, std::vector<std::string>{"destroy"});
}

// Destroyed, a timer ticks no more, even with ticks due in the queue.
TEST_F(FormsTest, TimerTicksAsMessagesUntilDestroyed) {
  auto Timer = std::make_unique<TTimer>(10);
  EXPECT_EQ(Timer->Interval(), 10u);
  int Ticks = 0;
  Timer->OnTimer = [&, Self = Timer.get()](TComponent* Sender) {
    EXPECT_EQ(Sender, Self);
    ++Ticks;
  };
  Sleep(50);
  EXPECT_EQ(Ticks, 0);  // nothing without a message loop
  PumpFor(300);
  EXPECT_GE(Ticks, 1);
  Sleep(50);
  Timer.reset();
  const int Stopped = Ticks;
  PumpFor(100);
  EXPECT_EQ(Ticks, Stopped);
}

TEST_F(FormsTest, TimerHandlerIsNotReenteredAndLateTicksAreNotQueued) {
  TTimer Timer(10);
  int Calls = 0, Depth = 0, Deepest = 0;
  Timer.OnTimer = [&](TComponent*) {
    ++Calls;
    Deepest = std::max(Deepest, ++Depth);
    if (Calls == 1) PumpFor(100);  // like a message box inside a handler
    Sleep(60);                     // six intervals fall due meanwhile
    --Depth;
  };
  PumpFor(400);
  EXPECT_EQ(Deepest, 1);
  // Each handler call takes 60 ms or more: never the 40 a 10 ms queue would give.
  EXPECT_LE(Calls, 8);
  EXPECT_GE(Calls, 1);
}

// Other messages reaching the timer's window, another timer's ticks among
// them, are no ticks of its own.
TEST_F(FormsTest, TimerTicksOnlyOnItsOwnTimer) {
  TTimer Timer(60000);
  int Ticks = 0;
  Timer.OnTimer = [&](TComponent*) { ++Ticks; };
  const HWND Window = FindWindowExW(HWND_MESSAGE, nullptr, L"CarouselTimerWindow", nullptr);
  ASSERT_NE(Window, nullptr);
  SetTimer(Window, 77, 10, nullptr);
  for (const WPARAM WParam : {0, 1, 2, 77}) {
    SendMessageW(Window, WM_APP, WParam, 0);
    SendMessageW(Window, WM_NULL, WParam, 0);
  }
  PumpFor(100);
  KillTimer(Window, 77);
  EXPECT_EQ(Ticks, 0);
}

// The ticks of a timer of Interval while messages are handled for Milliseconds.
int TicksWithin(UINT Interval, DWORD Milliseconds) {
  TTimer Timer(Interval);
  int Ticks = 0;
  Timer.OnTimer = [&](TComponent*) { ++Ticks; };
  PumpFor(Milliseconds);
  return Ticks;
}

// An interval of 0 is a timer switched off, as a form description may hold.
TEST_F(FormsTest, ATimerOfNoIntervalNeverTicks) { EXPECT_EQ(TicksWithin(0, 100), 0); }

// The shortest interval there is ticks too (the system rounds it up).
TEST_F(FormsTest, ATimerOfOneMillisecondTicks) { EXPECT_GT(TicksWithin(1, 500), 0); }

// A timer made without an interval, or from a description that gives none,
// ticks once a second.
TEST_F(FormsTest, ATimerGivenNoIntervalTicksOnceASecond) {
  struct TOwner {
  } Owner;
  EXPECT_EQ(TTimer().Interval(), 1000u);
  EXPECT_EQ(MakeTimer(Owner, TTimerResource<TOwner>{})->Interval(), 1000u);
}

TEST_F(FormsTest, TimerExceptionGoesToTheReportAndTheTicksGoOn) {
  TTimer Timer(10);
  int Ticks = 0;
  Timer.OnTimer = [&](TComponent*) {
    if (++Ticks == 1) throw std::runtime_error("tick failed");
  };
  PumpUntil([&] { return Ticks >= 2; }, 5000);
  EXPECT_EQ(Events, std::vector<std::string>{"report:tick failed"});
  EXPECT_GE(Ticks, 2);
}

constexpr wchar_t kMessageBoxClass[] = L"#32770";

// This thread's first window of the class, or null.
HWND FindThreadWindow(const wchar_t* ClassName) {
  struct TSearch {
    const wchar_t* ClassName;
    HWND Found;
  } Search = {.ClassName = ClassName, .Found = nullptr};
  // A lambda without captures converts to the plain callback pointer the system takes, so the
  // search travels through the LPARAM. Returning FALSE ends the enumeration at the first match.
  const auto Match = [](HWND Window, LPARAM Param) -> BOOL {
    auto* Wanted = reinterpret_cast<TSearch*>(Param);
    wchar_t Class[64] = {};
    GetClassNameW(Window, Class, 64);
    if (std::wcscmp(Class, Wanted->ClassName) != 0) return TRUE;
    Wanted->Found = Window;
    return FALSE;
  };
  EnumThreadWindows(GetCurrentThreadId(), Match, reinterpret_cast<LPARAM>(&Search));
  return Search.Found;
}

std::wstring WindowText(HWND Window) {
  // Text beyond 127 characters is cut off; a window without text gives an empty string.
  wchar_t Text[128] = {};
  GetWindowTextW(Window, Text, 128);
  return Text;
}

std::vector<std::wstring> ChildTexts(HWND Window) {
  std::vector<std::wstring> Texts;
  const auto Collect = [](HWND Child, LPARAM Result) -> BOOL {
    reinterpret_cast<std::vector<std::wstring>*>(Result)->push_back(WindowText(Child));
    return TRUE;
  };
  // Visits children of children too, in one flat list.
  EnumChildWindows(Window, Collect, reinterpret_cast<LPARAM>(&Texts));
  return Texts;
}

// Bytes that are not UTF-8 (a file name in "Cannot open file") show as U+FFFD.
TEST_F(FormsTest, DefaultReportIsAMessageBoxWithTheMessage) {
  Application->OnException = nullptr;
  std::wstring Caption;
  std::vector<std::wstring> Texts;
  TTimer Reader(10);  // ticks inside the message box's own loop
  Reader.OnTimer = [&](TComponent*) {
    const HWND Box = FindThreadWindow(kMessageBoxClass);
    // Ticks before the box appears find nothing, and ticks after the texts are taken leave them
    // alone.
    if (!Box || !Caption.empty()) return;
    Caption = WindowText(Box);
    Texts = ChildTexts(Box);
    // Posted, not sent, so this handler returns before the box acts on its OK button and closes.
    // Without it ShowException would not return.
    PostMessageW(Box, WM_COMMAND, IDOK, 0);
  };
  // The byte 0xFF never occurs in UTF-8. The escape ends there because 'r' is not a hex digit.
  Application->ShowException("Cannot open file ./card\xFFring.bmp");
  EXPECT_EQ(Caption, L"Project1");
  EXPECT_THAT(Texts, ::testing::Contains(L"Cannot open file ./card\uFFFDring.bmp"));
}

// Ended while a message box of the report waits for its answer, the run
// ends that box's loop too, rather than leaving it on the screen.
TEST_F(FormsTest, TerminateEndsTheLoopOfAMessageBoxToo) {
  Application->OnException = nullptr;
  bool BoxSeen = false, GaveUp = false;
  TTimer Ender(10);  // ticks inside the message box's own loop
  Ender.OnTimer = [&](TComponent*) {
    if (BoxSeen || !FindThreadWindow(kMessageBoxClass)) return;
    BoxSeen = true;
    Application->Terminate();
  };
  TTimer GiveUp(3000);
  GiveUp.OnTimer = [&](TComponent*) {
    if (const HWND Box = FindThreadWindow(kMessageBoxClass)) {
      GaveUp = true;
      PostMessageW(Box, WM_COMMAND, IDOK, 0);
    }
  };
  Application->ShowException("Bitmap image is not valid");
  EXPECT_TRUE(BoxSeen);
  EXPECT_FALSE(GaveUp);
  MSG Quit;  // the box hands the quit message on to the loop around it
  PeekMessageW(&Quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

constexpr TShiftState Bit(TShiftKey Key) { return static_cast<TShiftState>(Key); }

struct THeldKeysCase {
  std::vector<BYTE> HeldKeys;
  TShiftState Shift;
};

TEST_F(FormsTest, KeyHandlerGetsTheModifiersHeldAtTheRelease) {
  const TShiftState Shift = Bit(TShiftKey::Shift), Alt = Bit(TShiftKey::Alt);
  const TShiftState Ctrl = Bit(TShiftKey::Ctrl);
  // clang-format off
  const THeldKeysCase Cases[] = {
      {.HeldKeys = {},                              .Shift = 0},
      {.HeldKeys = {VK_SHIFT},                      .Shift = Shift},
      {.HeldKeys = {VK_MENU},                       .Shift = Alt},
      {.HeldKeys = {VK_CONTROL},                    .Shift = Ctrl},
      {.HeldKeys = {VK_SHIFT, VK_MENU, VK_CONTROL}, .Shift = Shift | Alt | Ctrl},
  };
  // clang-format on
  TTestForm Form;
  for (const THeldKeysCase& Case : Cases) {
    // Replaces the thread's whole key state, so keys really held do not count, and restores it at
    // the end of each round.
    const THeldKeys Held(Case.HeldKeys);
    // Not 0, so a handler that was never called cannot pass the case without held keys.
    unsigned Got = 0xFFu;
    Form.OnKeyUp = [&](TComponent*, WORD&, TShiftState State) { Got = State; };
    // Sent, so the handler runs before this returns, while Held is still in force.
    SendMessageW(Form.Handle(), WM_KEYUP, 'A', 0);
    EXPECT_EQ(Got, unsigned{Case.Shift}) << "keys held: " << Case.HeldKeys.size();
  }
}

TEST_F(FormsTest, CloseHidesAFormButEndsTheRunOnTheMainForm) {
  TTestForm* Form = nullptr;
  Application->CreateForm(Form);
  TTestForm* Second = nullptr;
  Application->CreateForm(Second);
  // Shown first, so that the hidden window below is the work of Close and not the state it was
  // created in.
  ShowWindow(Second->Handle(), SW_SHOWNORMAL);
  Second->Close();
  EXPECT_TRUE(IsWindow(Second->Handle()));
  EXPECT_FALSE(IsWindowVisible(Second->Handle()));
  EXPECT_FALSE(Application->Terminated());
  Form->Close();
  EXPECT_TRUE(Application->Terminated());
}

// While it lives, the system refuses to create windows of one class, as when
// it has run out of them.
class TRefusedWindows {
 public:
  // The name is kept as a pointer and must outlive this object. The hook is installed before the
  // name is set, which holds as long as this thread creates no window in between.
  explicit TRefusedWindows(const wchar_t* ClassName)
      : FHook(SetWindowsHookExW(WH_CBT, &Refuse, nullptr, GetCurrentThreadId())) {
    RefusedClass = ClassName;
  }
  ~TRefusedWindows() {
    // Unhooked first, because Refuse compares against RefusedClass and must not run once it is
    // null.
    UnhookWindowsHookEx(FHook);
    RefusedClass = nullptr;
  }
  TRefusedWindows(const TRefusedWindows&) = delete;
  TRefusedWindows& operator=(const TRefusedWindows&) = delete;

 private:
  static LRESULT CALLBACK Refuse(int Code, WPARAM WParam, LPARAM LParam) {
    if (Code == HCBT_CREATEWND) {
      const LPCWSTR Class = reinterpret_cast<const CBT_CREATEWNDW*>(LParam)->lpcs->lpszClass;
      // A class may be given as an atom instead of a string, and reading that as text would fault.
      // A nonzero result makes the system abandon the window, and its creation returns null.
      if (!IS_INTRESOURCE(Class) && std::wcscmp(Class, RefusedClass) == 0) return 1;
    }
    return CallNextHookEx(nullptr, Code, WParam, LParam);
  }

  // Static because a hook procedure gets no pointer to an object; hence one refusal at a time.
  static inline const wchar_t* RefusedClass = nullptr;
  HHOOK FHook;
};

constexpr wchar_t kFormClass[] = L"CarouselForm";
constexpr wchar_t kTimerClass[] = L"CarouselTimerWindow";

// A form that owns a timer, as the main form does.
class TTimedForm : public TTestForm {
 public:
  // The timer is built after the TForm part is complete, so a refused timer window throws with a
  // finished base that has to be undone again.
  TTimedForm() { Own(std::make_unique<TTimer>(10)); }
};

struct TRefusedFormCase {
  const wchar_t* RefusedClass;
  std::string Report;
};

// The form's window or its timer's: either way the report says so, no form
// or window is left, and the run ends without showing anything.
TEST_F(FormsTest, AFormThatCannotBeBuiltIsReportedAndTheRunEndsAtOnce) {
  // clang-format off
  const TRefusedFormCase Cases[] = {
      {.RefusedClass = kFormClass,  .Report = "report:Cannot create the window of a form"},
      {.RefusedClass = kTimerClass, .Report = "report:Cannot create the window of a timer"},
  };
  // clang-format on
  for (const TRefusedFormCase& Case : Cases) {
    Events.clear();
    // The case before left the application terminated, so each one starts it afresh.
    Application->Initialize();
    TTimedForm* Form = nullptr;
    {
      // The inner scope ends the refusal before Run, so a window missing later is not the hook's
      // doing.
      const TRefusedWindows Refused(Case.RefusedClass);
      Application->CreateForm(Form);
    }
    EXPECT_EQ(Form, nullptr);
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_EQ(FindThreadWindow(kFormClass), nullptr);
    EXPECT_TRUE(Application->Terminated());
    // Has to return by itself: no message or timer here would end a loop.
    Application->Run();
    // Exactly one report, compared by its beginning only, so the message may go on with details.
    EXPECT_THAT(Events, ::testing::ElementsAre(::testing::StartsWith(Case.Report)));
  }
}

// A later form that cannot be built ends the run as well: the main form,
// built already, is never shown.
TEST_F(FormsTest, ALaterFormThatCannotBeBuiltEndsTheRunBeforeTheMainFormShows) {
  TTestForm* Form = nullptr;
  Application->CreateForm(Form);
  ASSERT_NE(Form, nullptr);
  Form->OnShow = [](TComponent*) { Events.push_back("show"); };
  TTimedForm* Later = nullptr;
  {
    const TRefusedWindows Refused(kTimerClass);
    Application->CreateForm(Later);
  }
  EXPECT_EQ(Later, nullptr);
  EXPECT_EQ(Application->MainForm(), Form);
  Application->Run();
  EXPECT_THAT(Events, ::testing::ElementsAre(
                          ::testing::StartsWith("report:Cannot create the window of a timer")));
}

// A reference that held a form already says null when the next form it is
// given cannot be built: the run does not go on as if it had been.
TEST_F(FormsTest, AReferenceReusedForAFormThatCannotBeBuiltIsNull) {
  TTimedForm* Form = nullptr;
  Application->CreateForm(Form);
  ASSERT_NE(Form, nullptr);
  ASSERT_FALSE(Application->Terminated());
  {
    const TRefusedWindows Refused(kTimerClass);
    Application->CreateForm(Form);
  }
  EXPECT_EQ(Form, nullptr);
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(FormsTest, ATimerWhoseWindowIsRefusedRaises) {
  const TRefusedWindows Refused(kTimerClass);
  try {
    TTimer Timer(10);
    // Reached only if the constructor did not throw. With no CreateForm around it, the exception
    // comes straight to the caller instead of going to the report.
    ADD_FAILURE() << "a timer without its window";
  } catch (const std::runtime_error& Error) {
    EXPECT_THAT(Error.what(), ::testing::StartsWith("Cannot create the window of a timer"));
  }
}

}  // namespace
