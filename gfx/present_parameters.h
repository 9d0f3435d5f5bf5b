// The presentation parameters of the carousel's devices: full screen and
// windowed alike, as the device is created with them and reset into them.
#pragma once

#include <cstdint>

#include <d3d9.h>

#include "gfx/display_mode.h"

// One back buffer of Width x Height in Format (D3DFMT_UNKNOWN in a window:
// the desktop's), discarded after each present; no depth buffer, lockable,
// the default refresh rate and presentation interval.
D3DPRESENT_PARAMETERS PresentParameters(std::int32_t Width, std::int32_t Height, D3DFORMAT Format,
                                        TDisplayMode Mode);
