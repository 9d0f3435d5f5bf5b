// The desktop the carousel shows on, as the system has it now: its monitors,
// and the display mode each keeps as its own. Tests put their own desktop in
// place.
#pragma once

#include "app/monitors.h"

// Every monitor of the desktop, the primary among them; empty when the system
// cannot tell.
using TDesktopMonitors = TMonitors (*)();
extern TDesktopMonitors DesktopMonitors;

// Gives the monitor back the display mode the desktop keeps for it (the one
// in the registry), as a full-screen program leaving it does.
using TRestoreDesktopMode = void (*)(const TMonitor& Monitor);
extern TRestoreDesktopMode RestoreDesktopMode;

// Switches the monitor to a mode of Size and BitsPerPixel for as long as the
// program runs, as a full-screen device does, not into the registry; false
// when the display has no such mode.
using TSetDisplayMode = bool (*)(const TMonitor& Monitor, SIZE Size, int BitsPerPixel);
extern TSetDisplayMode SetDisplayMode;
