// Which Direct3D adapter drives a monitor: a full-screen device shows on
// its adapter's monitor, wherever its window was.
#pragma once

#include <windows.h>

struct TAdapterChoice {
  UINT Adapter;
  HMONITOR Monitor;  // the monitor Direct3D says it drives; null when it cannot tell
};

// The adapter whose monitor (GetAdapterMonitor) is Monitor; else the default
// adapter, with the monitor Direct3D gives for it. Asks a Direct3D object of
// its own, made and released here, so that adapters plugged in or taken
// away since are counted.
TAdapterChoice AdapterDriving(HMONITOR Monitor);
