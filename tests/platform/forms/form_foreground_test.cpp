// A form shown again while a window of another thread is in front, as
// another program's would be: the form takes the foreground back.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <windows.h>

#include "platform/forms/form.h"
#include "tests/platform/forms/test_form_properties.h"
#include "tests/support/test_window.h"

namespace {

// A shown test window made, put in front and served by a thread of its own.
class TWindowOfAnotherThread {
 public:
  TWindowOfAnotherThread() { WaitForSingleObject(FReady, 5000); }
  ~TWindowOfAnotherThread() {
    PostThreadMessageW(FThreadId, WM_QUIT, 0, 0);
    FThread.join();
    CloseHandle(FReady);
  }
  TWindowOfAnotherThread(const TWindowOfAnotherThread&) = delete;
  TWindowOfAnotherThread& operator=(const TWindowOfAnotherThread&) = delete;

  HWND Handle() const { return FHandle; }

 private:
  void Serve() {
    const TTestWindow Window;
    SetForegroundWindow(Window.Handle());
    FHandle = Window.Handle();
    FThreadId = GetCurrentThreadId();
    SetEvent(FReady);
    MSG Message;
    while (GetMessageW(&Message, nullptr, 0, 0) > 0) DispatchMessageW(&Message);
  }

  HANDLE FReady = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::atomic<HWND> FHandle = nullptr;
  std::atomic<DWORD> FThreadId = 0;
  std::thread FThread{[this] { Serve(); }};
};

TEST(FormForeground, AShownFormComesBackInFrontOfAnotherThreadsWindow) {
  TForm Form(TestFormProperties(L"Foreground test"));
  Form.Show();
  const TWindowOfAnotherThread Other;
  ASSERT_EQ(GetForegroundWindow(), Other.Handle());
  Form.EnsureShown();
  EXPECT_EQ(GetForegroundWindow(), Form.Handle());
  EXPECT_EQ(GetFocus(), Form.Handle());
}

}  // namespace
