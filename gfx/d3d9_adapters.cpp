/*
 * Asks the adapters in index order and takes the first match; without a Direct3D object or any
 * adapter, the monitor returned is null.
 */
#include "gfx/d3d9_adapters.h"

#include "gfx/d3d9_device.h"

TAdapterChoice AdapterDriving(HMONITOR Monitor) {
  const auto D3D = CreateDirect3D();
  if (!D3D) return {D3DADAPTER_DEFAULT, nullptr};
  const UINT Count = D3D->GetAdapterCount();
  for (UINT Adapter = 0; Adapter < Count; ++Adapter)
    if (D3D->GetAdapterMonitor(Adapter) == Monitor) return {Adapter, Monitor};
  return {D3DADAPTER_DEFAULT, Count > 0 ? D3D->GetAdapterMonitor(D3DADAPTER_DEFAULT) : nullptr};
}
