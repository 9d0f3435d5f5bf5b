#include "tests/e2e/fault_d3d9/process_faults.h"

// Each count fires once, on the Present of that number.
TProcessFaults::TPresentFaults TProcessFaults::NextPresent() {
  ++FPresents;
  return {FPlan.DriverErrorFromPresent == FPresents, FPlan.LoseAtPresent == FPresents};
}

bool TProcessFaults::RefusesNextCreateDevice() {
  ++FCreateDevices;
  return FPlan.RefuseCreateDeviceFrom && FCreateDevices >= *FPlan.RefuseCreateDeviceFrom;
}
