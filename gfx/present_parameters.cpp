/*
 * Fills one parameter block for both display modes: size and format pass through unchecked, and
 * only Windowed depends on the mode.
 */
#include "gfx/present_parameters.h"

#include <cstring>

#include "gfx/win32_bool.h"

D3DPRESENT_PARAMETERS PresentParameters(std::int32_t Width, std::int32_t Height, D3DFORMAT Format,
                                        TDisplayMode Mode) {
  D3DPRESENT_PARAMETERS Parameters;
  std::memset(&Parameters, 0, sizeof(Parameters));
  Parameters.BackBufferWidth = static_cast<UINT>(Width);
  Parameters.BackBufferHeight = static_cast<UINT>(Height);
  Parameters.BackBufferFormat = Format;
  Parameters.BackBufferCount = 1;
  Parameters.MultiSampleType = D3DMULTISAMPLE_NONE;
  Parameters.MultiSampleQuality = 0;
  Parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
  // With no window named here, Direct3D falls back on the focus window given when the device was
  // created, so that one must be valid for windowed presenting.
  Parameters.hDeviceWindow = nullptr;
  Parameters.Windowed = Mode == TDisplayMode::FullScreen ? FALSE : kWin32True;
  Parameters.EnableAutoDepthStencil = FALSE;
  Parameters.AutoDepthStencilFormat = D3DFMT_UNKNOWN;
  Parameters.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  Parameters.FullScreen_RefreshRateInHz = D3DPRESENT_RATE_DEFAULT;
  Parameters.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
  return Parameters;
}
