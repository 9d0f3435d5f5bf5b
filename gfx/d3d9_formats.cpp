// TD3DDevice: the full-screen back-buffer format, as Direct3D accepts it.
#include "gfx/d3d9_device.h"

namespace {

struct TFormatCandidates {
  D3DFORMAT First;
  D3DFORMAT Second;
};

// Either both candidates are real formats or both are D3DFMT_UNKNOWN: a depth of 24, say, has
// none.
TFormatCandidates FullScreenCandidates(std::int32_t BitsPerPixel) {
  switch (BitsPerPixel) {
    case 16: return {D3DFMT_A1R5G5B5, D3DFMT_R5G6B5};
    case 32: return {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8};
    default: return {D3DFMT_UNKNOWN, D3DFMT_UNKNOWN};
  }
}

// Display and back buffer in the same format; negative results refuse.
bool AcceptsFullScreen(IDirect3D9& D3D, UINT Adapter, D3DFORMAT Format) {
  return D3D.CheckDeviceType(Adapter, D3DDEVTYPE_HAL, Format, Format, FALSE) >= 0;
}

}  // namespace

// FD3D must be set before a full-screen call with a depth of 16 or 32. At 32, a refused A8R8G8B8
// leads to X8R8G8B8, and D3DFMT_UNKNOWN comes back if that is refused too.
D3DFORMAT TD3DDevice::PickFullScreenFormat(std::int32_t BitsPerPixel, TDisplayMode Mode) {
  if (Mode != TDisplayMode::FullScreen) return D3DFMT_UNKNOWN;
  const TFormatCandidates Candidates = FullScreenCandidates(BitsPerPixel);
  // First alone tells that there are no candidates, so Direct3D is not asked.
  if (Candidates.First == D3DFMT_UNKNOWN) return D3DFMT_UNKNOWN;
  if (AcceptsFullScreen(*FD3D.Get(), FAdapter, Candidates.First)) return Candidates.First;
  if (AcceptsFullScreen(*FD3D.Get(), FAdapter, Candidates.Second)) return Candidates.Second;
  return D3DFMT_UNKNOWN;
}
