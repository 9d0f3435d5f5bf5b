#include "platform/forms/application.h"

#include "platform/forms/exception_report.h"
#include "platform/text/wide_text.h"

namespace {
TApplication TheApplication;
}  // namespace

TApplication* Application = &TheApplication;

TApplication::TApplication() {
  SetExceptionReport([this](const std::string& Message) { ShowException(Message); });
}

TApplication::~TApplication() { SetExceptionReport(nullptr); }

void TApplication::Initialize() { FTerminated = false; }

void TApplication::Adopt(std::unique_ptr<TForm> Form) {
  FForms.push_back(std::move(Form));
  if (FMainForm) return;
  FMainForm = FForms.back().get();
  FMainForm->MakeMainForm([this] { Terminate(); });
}

void TApplication::Run() {
  // A run ended before it began (a form could not be built) shows nothing.
  if (FMainForm && !FTerminated) FMainForm->Show();
  RunMessageLoop();
  DestroyComponents();
}

void TApplication::RunMessageLoop() {
  MSG Message;
  while (!FTerminated) {
    const BOOL Got = GetMessageW(&Message, nullptr, 0, 0);
    if (Got == 0 || Got == -1) break;  // WM_QUIT, or no queue to read
    TranslateMessage(&Message);
    DispatchMessageW(&Message);
  }
}

void TApplication::Terminate() {
  if (FTerminated) return;
  FTerminated = true;
  PostQuitMessage(0);  // wakes the loop if it is waiting
}

void TApplication::DestroyComponents() {
  // Newest first, as components are destroyed in reverse order of creation.
  while (!FForms.empty()) {
    FForms.back()->BeforeDestruction();
    if (FForms.back().get() == FMainForm) FMainForm = nullptr;
    FForms.pop_back();
  }
}

void TApplication::ShowException(const std::string& Message) noexcept {
  try {
    if (OnException) {
      OnException(Message);
      return;
    }
    const HWND Owner = FMainForm ? FMainForm->Handle() : nullptr;
    const std::wstring Text = WideFromUtf8(Message).Text;  // odd bytes show as U+FFFD
    MessageBoxW(Owner, Text.c_str(), Title.c_str(), MB_OK | MB_ICONSTOP);
  } catch (...) {
    // Nothing left to report with.
  }
}
