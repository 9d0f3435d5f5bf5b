// A desktop of monitors that a test lays out: while the scope lasts, it is
// the desktop the main form gives its display (CarouselDesktop); a mode the
// carousel gives back to a monitor or sets is recorded and, as the system's
// does, gives the monitor that size; then the desktop before it is back. A change of the display
// moves the windows on it as the test chooses: as Windows does, or not at
// all, as Wine does.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop.h"

// What the system does to the windows when the display changes.
enum class TWindowMoves : std::uint8_t {
  None,       // Wine: every window stays where it was, on a monitor or not
  AsWindows,  // Windows: a window off the monitors left goes onto one of them (below)
};

class TFakeDesktop final : public TDesktop {
 public:
  explicit TFakeDesktop(TMonitors Laid);
  ~TFakeDesktop() override;
  TFakeDesktop(const TFakeDesktop&) = delete;
  TFakeDesktop& operator=(const TFakeDesktop&) = delete;

  // The display becomes Now, and each window of this thread is moved as
  // Moves says, before the carousel is told (the test sends the notice).
  // As Windows does, on a monitor taken away or given another resolution:
  // a window on a monitor taken away keeps its offset from that monitor's
  // corner on the primary monitor left; then a window running off its
  // monitor's work area is pushed back onto it, by its right and bottom edge
  // first, as far as the work area lets. A window whose monitor kept its
  // area stays, and so do minimised ones.
  void Change(TMonitors Now, TWindowMoves Moves);

  TMonitors Monitors() override;
  void RestoreMode(const TMonitor& Monitor) override;
  bool SetMode(const TMonitor& Monitor, SIZE Size, int BitsPerPixel) override;

  // What the desktop is now; a test changes it as a display change would.
  TMonitors Layout;
  // How often the carousel asked for them.
  int TimesAsked = 0;
  // The next this many times the carousel asks, the system cannot tell: no monitors.
  int UntoldAnswers = 0;
  // The monitors whose own mode the carousel gave back, by device name.
  std::vector<std::wstring> ModesRestored;
  // The size of each monitor's own mode, by device name, which a mode given
  // back takes; a monitor not listed keeps the size it has.
  std::map<std::wstring, SIZE> OwnModes;
  // The modes it set, by device name; refused while ModesRefused holds.
  struct TModeSet {
    std::wstring DeviceName;
    SIZE Size;
    int BitsPerPixel;
  };
  std::vector<TModeSet> ModesSet;
  bool ModesRefused = false;
  // Where a driver gives another mode than the one asked for (or a portrait
  // monitor turns it): the size a set reported as made leaves the monitor
  // at. None: the size asked for.
  std::optional<SIZE> SetModesLeave;

 private:
  void Resize(const std::wstring& DeviceName, SIZE Size);

  TDesktop* FPrevious;
};

// A monitor of the fake desktop: Handle is any value the desktop tells
// monitors apart by; the work area is the whole area unless given.
TMonitor FakeMonitor(int Handle, const RECT& Area, bool Primary = false);
TMonitor FakeMonitor(int Handle, const RECT& Area, const RECT& WorkArea, bool Primary = false);
HMONITOR FakeMonitorHandle(int Handle);
// The same monitor under the name the system gave another: Wine hands the
// first monitor's name on to the one left when the first is taken away.
TMonitor Named(TMonitor Monitor, int NameOf);
