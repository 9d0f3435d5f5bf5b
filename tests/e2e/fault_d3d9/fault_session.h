// The forwarding DLL's state for the whole process, made from the
// environment on the first call of Direct3DCreate9: the fault plan with its
// counts, the call log, and the real runtime, loaded when first needed.
#pragma once

#include <optional>

#include "tests/e2e/fault_d3d9/call_log.h"
#include "tests/e2e/fault_d3d9/process_faults.h"
#include "tests/e2e/fault_d3d9/real_runtime.h"

class TFaultSession {
 public:
  TFaultSession();
  TFaultSession(const TFaultSession&) = delete;
  TFaultSession& operator=(const TFaultSession&) = delete;

  TProcessFaults& Faults() { return FFaults; }
  TCallLog& Log() { return FLog; }
  const TRealRuntime& Runtime();

 private:
  TProcessFaults FFaults;
  TCallLog FLog;
  std::optional<TRealRuntime> FRuntime;
};

TFaultSession& FaultSession();
