#include "tests/e2e/fault_d3d9/fault_session.h"

#include <vector>

#include "tests/e2e/fault_d3d9/problem_report.h"
#include "tests/e2e/fault_d3d9/utf8.h"

namespace {

std::wstring EnvironmentValue(const wchar_t* Name) {
  const DWORD Size = GetEnvironmentVariableW(Name, nullptr, 0);
  if (Size == 0) return {};
  std::vector<wchar_t> Value(Size);
  const DWORD Length = GetEnvironmentVariableW(Name, Value.data(), Size);
  return std::wstring(Value.data(), Length < Size ? Length : 0);
}

TFaultPlan PlanFromEnvironment() {
  const TParsedFaultPlan Parsed = ParseFaultPlan(Utf8(EnvironmentValue(L"CAROUSEL_D3D9_FAULTS")));
  for (const std::string& Entry : Parsed.Unknown)
    ReportProblem("CAROUSEL_D3D9_FAULTS: ignored \"" + Entry + "\", which names no fault");
  return Parsed.Plan;
}

}  // namespace

TFaultSession::TFaultSession()
    : FFaults(PlanFromEnvironment(), EnvironmentValue(L"CAROUSEL_D3D9_TRIGGER")),
      FLog(EnvironmentValue(L"CAROUSEL_D3D9_LOG")) {}

const TRealRuntime& TFaultSession::Runtime() {
  if (!FRuntime) FRuntime = LoadRealRuntime(EnvironmentValue(L"CAROUSEL_D3D9_RUNTIME"));
  return *FRuntime;
}

// Made on first use, so that the environment is read when the program first
// asks for Direct3D, not when the DLL is loaded.
TFaultSession& FaultSession() {
  static TFaultSession Session;
  return Session;
}
