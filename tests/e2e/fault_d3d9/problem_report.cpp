#include "tests/e2e/fault_d3d9/problem_report.h"

#include <windows.h>

// Through the standard error handle itself rather than a C runtime's stderr,
// so that it reaches whatever handle the process has there now.
void ReportProblem(const std::string& Text) {
  const std::string Line = "fault d3d9.dll: " + Text + "\n";
  OutputDebugStringA(Line.c_str());
  const HANDLE Error = GetStdHandle(STD_ERROR_HANDLE);
  if (Error == nullptr || Error == INVALID_HANDLE_VALUE) return;
  DWORD Written = 0;
  WriteFile(Error, Line.data(), static_cast<DWORD>(Line.size()), &Written, nullptr);
}
