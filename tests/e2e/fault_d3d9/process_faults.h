// What the fault plan makes of each call, counted over the whole process:
// Presents of every device from 1, CreateDevice calls from 1; and the
// trigger file a test makes when a fault is to come.
#pragma once

#include <string>
#include <utility>

#include "tests/e2e/fault_d3d9/fault_plan.h"

class TProcessFaults {
 public:
  TProcessFaults(const TFaultPlan& Plan, std::wstring Trigger)
      : FPlan(Plan), FTrigger(std::move(Trigger)) {}

  // The faults that fire on the Present now being made (it is counted).
  struct TPresentFaults {
    bool DriverError = false;
    bool Loss = false;
  };
  TPresentFaults NextPresent();
  // Counts the CreateDevice now being made; true when it is to fail.
  bool RefusesNextCreateDevice(bool Windowed, unsigned Adapter);

  bool RefusesFullScreenReset() const { return FPlan.RefuseFullScreenReset; }
  bool NoDirect3D() const { return FPlan.NoDirect3D; }

 private:
  bool Triggered();

  const TFaultPlan FPlan;
  const std::wstring FTrigger;
  bool FTriggerFired = false;
  unsigned FPresents = 0;
  unsigned FCreateDevices = 0;
};
