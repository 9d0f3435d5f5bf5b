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
