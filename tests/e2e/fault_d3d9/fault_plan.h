// The faults a test asks of the forwarding d3d9.dll, as CAROUSEL_D3D9_FAULTS
// names them: a comma-separated list such as "lose-at-present=3,no-direct3d".
// Plain C++, so that the parsing is tested on its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TFaultPlan {
  // "lose-at-present=N": the process's Nth Present loses its device.
  std::optional<unsigned> LoseAtPresent;
  // "refuse-fullscreen-reset": every full-screen Reset is refused.
  bool RefuseFullScreenReset = false;
  // "driver-error-from-present=N": from the Nth Present on, that device
  // reports a driver error until a new one is made.
  std::optional<unsigned> DriverErrorFromPresent;
  // "no-direct3d": Direct3DCreate9 gives nothing.
  bool NoDirect3D = false;
  // "refuse-create-device=N": the Nth CreateDevice and every later one fail.
  std::optional<unsigned> RefuseCreateDeviceFrom;
  // "refuse-fullscreen-create-device=N": from the Nth CreateDevice on, every
  // one that asks for full screen fails; windowed ones go through.
  std::optional<unsigned> RefuseFullScreenCreateDeviceFrom;
  // "driver-error-on-trigger": the first Present made once the file that
  // CAROUSEL_D3D9_TRIGGER names exists gives its device the driver error of
  // driver-error-from-present; once a process.
  bool DriverErrorOnTrigger = false;
  // "refuse-adapter=N": every CreateDevice on Direct3D's adapter N (0 is
  // the default adapter) fails, in either mode, as a display whose adapter
  // gives no device.
  std::optional<unsigned> RefuseAdapter;

  bool operator==(const TFaultPlan&) const = default;
};

struct TParsedFaultPlan {
  TFaultPlan Plan;
  std::vector<std::string> Unknown;  // entries that name no fault, as written
};

// Spaces around an entry are ignored, and so are empty entries; a count is a
// whole number from 1, an adapter's number one from 0.
TParsedFaultPlan ParseFaultPlan(std::string_view Text);
