// The carousel shown on the recording fake of Direct3D and a desktop a test
// lays out, run on a 1024 x 768 display of its own: the runtimes' habits
// with the device's window, the ways from one mode into the other, and the
// notices by which a change of the display reaches the window.
#pragma once

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <windows.h>

#include "tests/app/fake_display_scene.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/test_window.h"

inline constexpr RECT kScreen{0, 0, 1024, 768};
inline constexpr RECT kSecond{1024, 0, 2048, 768};  // a second monitor, right of the first
inline constexpr HRESULT kRefused = D3DERR_NOTAVAILABLE;
// A monitor of the picture's size at the origin: full screen on the primary,
// as the device leaves it.
inline constexpr RECT kPictureAtOrigin{0, 0, 640, 480};

// The desktop of this test display, one monitor; a case lays out another
// work area, or other monitors.
TMonitor Primary(const RECT& WorkArea = kScreen);
// Two monitors side by side, each driven by an adapter of its own.
TMonitors SideBySide();
std::vector<HMONITOR> TwoAdapters();

// What a runtime may do to the device's window as it makes a device or
// resets one into a mode: each has been seen in one runtime or another.
enum class THabit {
  LeavesIt,
  HidesIt,                 // puts back a style saved while the window was hidden
  RestylesIt,              // a topmost popup
  SizesItToTheMonitor,     // a popup the monitor's size, left where it was
  GivesTheFocusElsewhere,  // another window active and holding the keyboard
  CoversTheMonitor,  // full screen, a topmost popup over the whole monitor (both runtimes seen)
};
const char* NameOf(THabit Habit);
inline void PrintTo(THabit Habit, std::ostream* Out) { *Out << NameOf(Habit); }

// The ways from one mode into the other.
enum class TChange {
  AltEnterToTheWindow,
  AltEnterToFullScreen,
  FallBackAfterARefusedReset,  // lost, and full screen refused at the Reset
  NewDeviceInTheWindow,        // a driver error, and full screen refused to the new device
  NewDeviceFullScreen,         // a driver error, and the new device made full screen
};
const char* NameOf(TChange Change);
inline void PrintTo(TChange Change, std::ostream* Out) { *Out << NameOf(Change); }
bool EndsInTheWindow(TChange Change);

// The system leaving the windows where they were as the display changes
// (Wine), or moving them as Windows does.
inline constexpr TWindowMoves kBothWaysOfMoving[] = {TWindowMoves::None, TWindowMoves::AsWindows};
const char* NameOf(TWindowMoves Moves);
inline void PrintTo(TWindowMoves Moves, std::ostream* Out) { *Out << NameOf(Moves); }

// Names a test of a case and a way of moving: "<case>_<moves>".
struct TCaseAndMovesName {
  template <class TCase>
  std::string operator()(
      const testing::TestParamInfo<std::tuple<TCase, TWindowMoves>>& Info) const {
    return std::string(std::get<0>(Info.param).Name) + "_" + NameOf(std::get<1>(Info.param));
  }
};

// One timer tick of the main form: a frame's start, then the frame.
void Tick();

// The carousel shown full screen, as the program starts it on a display
// that has the mode, on the desktop of the test display (or the monitors a
// case lays out, each adapter driving the monitor given for it).
class TWindowScene : public TFakeDisplayScene {
 public:
  explicit TWindowScene(TMonitors Monitors = {Primary()},
                        std::vector<HMONITOR> AdapterMonitors = {});
  // The form goes first, while its desktop is still there.
  ~TWindowScene();

  HWND Window() const { return Form1->Handle(); }

  // From full screen on the first of two monitors side by side: Alt+Enter,
  // the window moved onto the second, Alt+Enter again; full screen there,
  // on the second adapter.
  void FullScreenOnTheSecond();

  // From now on the runtime does this to the window at every mode change.
  void Play(THabit Habit);
  void Make(TChange Change);

  TFakeDesktop Desktop;
  TTestWindow Elsewhere;  // another program's window
};

// As a drag of the caption leaves it: moved outside any move loop, by the
// user all the same.
void MoveTo(HWND Window, POINT TopLeft);

// How a change of the display reaches the window; it is taken at the next
// frame's start.
struct TNotice {
  UINT Message;
  WPARAM WParam;
};

inline constexpr TNotice kDisplayChanged{WM_DISPLAYCHANGE, 32};
inline constexpr TNotice kWorkAreaChanged{WM_SETTINGCHANGE, SPI_SETWORKAREA};
inline constexpr TNotice kWallpaperChanged{WM_SETTINGCHANGE, SPI_SETDESKWALLPAPER};
// A broadcast the window missed (the system gives up on a busy one), or one
// that came before the change showed (as Wine's virtual desktop may send it).
inline constexpr TNotice kNothingTold{WM_NULL, 0};

// The notice, then the frames within which the carousel looks at the
// monitors itself.
void Notify(HWND Window, TNotice Notice);
