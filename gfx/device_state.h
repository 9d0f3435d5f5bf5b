// Where a TD3DDevice stands: whether its calls go through, which mode it
// presents in, and what the start of the frame being drawn found. Only
// d3d9_device_state.cpp changes it; the caches (bound texture, blend mode)
// are kept apart, in the device.
#pragma once

#include <cstdint>

#include <d3d9.h>

#include "gfx/display_mode.h"

enum class TDeviceHealth : std::uint8_t {
  Drawing,   // calls go through
  Lost,      // a call reported D3DERR_DEVICELOST: each frame's start asks if Reset mends it
  ModeLost,  // the display left the full-screen mode, no loss reported: the frame's start resets it
  NeedsNewDevice,  // a driver error, or no mode that Reset takes: only a new device draws again
};

struct TDeviceState {
  TDeviceHealth Health = TDeviceHealth::Drawing;
  TDisplayMode Mode = TDisplayMode::Window;  // presented in now, and taken by a Reset after a loss
  // Both modes' parameters, as the device was made or reset with them; the
  // full-screen back buffer's format is D3DFMT_UNKNOWN until one is accepted.
  D3DPRESENT_PARAMETERS FullScreenParameters{};
  D3DPRESENT_PARAMETERS WindowedParameters{};
  std::int32_t BitsPerPixel = 0;  // as asked of Initialize: picks the full-screen format
  bool WindowMinimised = false;   // found at the frame's start: such a frame draws nothing
  bool InScene = false;           // BeginScene succeeded and EndScene has not been called
  bool Presented = false;         // a frame was presented since Initialize returned
};
