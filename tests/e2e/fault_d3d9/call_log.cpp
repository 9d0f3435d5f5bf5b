#include "tests/e2e/fault_d3d9/call_log.h"

#include <cstdio>

#include "tests/e2e/fault_d3d9/problem_report.h"
#include "tests/e2e/fault_d3d9/utf8.h"

namespace {

std::string Hex(HRESULT Result) {
  char Text[16];
  std::snprintf(Text, sizeof Text, "0x%08lX", static_cast<unsigned long>(Result));
  return Text;
}

}  // namespace

TCallLog::~TCallLog() {
  if (FFile != INVALID_HANDLE_VALUE) CloseHandle(FFile);
}

void TCallLog::Call(const char* Name) { Write(Name); }

void TCallLog::Call(const char* Name, HRESULT Result) {
  Write(std::string(Name) + " -> " + Hex(Result));
}

void TCallLog::Call(const char* Name, bool Windowed, HRESULT Result) {
  Write(std::string(Name) + " windowed=" + (Windowed ? "1" : "0") + " -> " + Hex(Result));
}

// Appending writes leave each line whole, and a test may read or delete the
// file while the program runs. Nothing is buffered here, so a killed program
// has logged every call it made.
void TCallLog::Write(const std::string& Line) {
  if (FPath.empty() || FCannotOpen) return;
  if (FFile == INVALID_HANDLE_VALUE) {
    FFile = CreateFileW(FPath.c_str(), FILE_APPEND_DATA,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (FFile == INVALID_HANDLE_VALUE) {
      FCannotOpen = true;  // said once, not at every call
      ReportProblem("cannot open the call log " + Utf8(FPath) + " (error " +
                    std::to_string(GetLastError()) + ")");
      return;
    }
  }
  const std::string Text = Line + "\n";
  DWORD Written = 0;
  WriteFile(FFile, Text.data(), static_cast<DWORD>(Text.size()), &Written, nullptr);
}
