#include "tests/e2e/fault_d3d9/process_faults.h"

#include <windows.h>

// Each count fires once, on the Present of that number; the trigger on the
// first Present that finds its file.
TProcessFaults::TPresentFaults TProcessFaults::NextPresent() {
  ++FPresents;
  const bool DriverError = FPlan.DriverErrorFromPresent == FPresents || Triggered();
  return {DriverError, FPlan.LoseAtPresent == FPresents};
}

bool TProcessFaults::Triggered() {
  if (!FPlan.DriverErrorOnTrigger || FTriggerFired || FTrigger.empty()) return false;
  FTriggerFired = GetFileAttributesW(FTrigger.c_str()) != INVALID_FILE_ATTRIBUTES;
  return FTriggerFired;
}

bool TProcessFaults::RefusesNextCreateDevice(bool Windowed, unsigned Adapter) {
  ++FCreateDevices;
  const auto From = [this](const std::optional<unsigned>& First) {
    return First && FCreateDevices >= *First;
  };
  return From(FPlan.RefuseCreateDeviceFrom) ||
         (!Windowed && From(FPlan.RefuseFullScreenCreateDeviceFrom)) ||
         FPlan.RefuseAdapter == Adapter;
}
