/*
 * Numbers the process's Presents and CreateDevice calls and holds them against the plan.
 */
#include "tests/e2e/fault_d3d9/process_faults.h"

// Each count fires once, on the Present of that number.
TProcessFaults::TPresentFaults TProcessFaults::NextPresent() {
  ++FPresents;
  return {FPlan.DriverErrorFromPresent == FPresents, FPlan.LoseAtPresent == FPresents};
}

bool TProcessFaults::RefusesNextCreateDevice(bool Windowed) {
  ++FCreateDevices;
  const auto From = [this](const std::optional<unsigned>& First) {
    return First && FCreateDevices >= *First;
  };
  // Refusals last: with 2 planned, call 1 passes and calls 2, 3 and later fail.
  return From(FPlan.RefuseCreateDeviceFrom) ||
         (!Windowed && From(FPlan.RefuseFullScreenCreateDeviceFrom));
}
