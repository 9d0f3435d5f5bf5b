// One device's simulated troubles: a loss that lasts until a Reset succeeds,
// and a driver error that lasts as long as the device. Each On... says what
// the call is to return instead of being passed on, or nothing when the real
// device is to answer it.
#pragma once

#include <optional>

#include <windows.h>

#include "tests/e2e/fault_d3d9/process_faults.h"

class TDeviceFaults {
 public:
  explicit TDeviceFaults(TProcessFaults& Process) : FProcess(Process) {}

  std::optional<HRESULT> OnPresent();
  std::optional<HRESULT> OnTestCooperativeLevel();
  std::optional<HRESULT> OnReset(bool Windowed);
  // The real device's answer to a Reset that was passed on.
  void Reset(HRESULT Result);

 private:
  enum class TLoss {
    None,
    Lost,      // until TestCooperativeLevel has reported it once
    NotReset,  // waiting for a Reset
  };

  TProcessFaults& FProcess;
  TLoss FLoss = TLoss::None;
  bool FDriverError = false;
};
