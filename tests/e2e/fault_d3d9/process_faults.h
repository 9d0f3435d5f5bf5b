// What the fault plan makes of each call, counted over the whole process:
// Presents of every device from 1, CreateDevice calls from 1.
#pragma once

#include "tests/e2e/fault_d3d9/fault_plan.h"

class TProcessFaults {
 public:
  explicit TProcessFaults(const TFaultPlan& Plan) : FPlan(Plan) {}

  // The faults that fire on the Present now being made (it is counted).
  struct TPresentFaults {
    bool DriverError = false;
    bool Loss = false;
  };
  TPresentFaults NextPresent();
  // Counts the CreateDevice now being made; true when it is to fail.
  bool RefusesNextCreateDevice(bool Windowed);

  bool RefusesFullScreenReset() const { return FPlan.RefuseFullScreenReset; }
  bool NoDirect3D() const { return FPlan.NoDirect3D; }

 private:
  const TFaultPlan FPlan;
  unsigned FPresents = 0;
  unsigned FCreateDevices = 0;
};
