/*
 * Decides for each call whether a simulated fault answers in the real device's place. OnPresent
 * can start a loss or a driver error, OnTestCooperativeLevel moves a loss on to its waiting stage,
 * and a successful Reset ends it. The driver error outranks the loss and is not cleared here.
 */
#include "tests/e2e/fault_d3d9/device_faults.h"

#include <d3d9.h>

std::optional<HRESULT> TDeviceFaults::OnPresent() {
  // Asked even when the device is already lost, so failing Presents still reach the process-wide
  // count.
  const TProcessFaults::TPresentFaults Fired = FProcess.NextPresent();
  if (Fired.DriverError) FDriverError = true;
  if (FDriverError) return D3DERR_DRIVERINTERNALERROR;
  if (Fired.Loss) FLoss = TLoss::Lost;
  if (FLoss != TLoss::None) return D3DERR_DEVICELOST;
  return std::nullopt;
}

std::optional<HRESULT> TDeviceFaults::OnTestCooperativeLevel() {
  if (FDriverError) return D3DERR_DRIVERINTERNALERROR;
  switch (FLoss) {
    case TLoss::None: return std::nullopt;
    // Two polls after a loss give D3DERR_DEVICELOST, then D3DERR_DEVICENOTRESET.
    case TLoss::Lost: FLoss = TLoss::NotReset; return D3DERR_DEVICELOST;
    case TLoss::NotReset: return D3DERR_DEVICENOTRESET;
  }
  return std::nullopt;
}

// A display that no longer offers the mode refuses it, and a device whose
// Reset failed waits for another.
std::optional<HRESULT> TDeviceFaults::OnReset(bool Windowed) {
  if (FDriverError) return D3DERR_DRIVERINTERNALERROR;
  if (!Windowed && FProcess.RefusesFullScreenReset()) {
    FLoss = TLoss::NotReset;
    return D3DERR_INVALIDCALL;
  }
  return std::nullopt;
}

void TDeviceFaults::Reset(HRESULT Result) {
  if (SUCCEEDED(Result)) FLoss = TLoss::None;
}
