// The carousel's frame: its scene objects, the animation state kept from
// tick to tick, and the frame drawn at each tick. It knows the device only
// as TGfxDevice.
#pragma once

#include <cstdint>
#include <functional>

#include <windows.h>

#include "gfx/gfx_device.h"

// The picture the frame draws, in back-buffer pixels: the display's size in
// full screen and the window's client area.
inline constexpr SIZE kPictureSize{640, 480};

// Scene objects: set by the carousel's display (carousel_display.h) while it
// is open, null otherwise.
extern TGfxDevice* Device;
extern PTextureInfo SheetTex;
extern PTextureInfo BackTex;

// Animation state, kept from tick to tick.
extern std::int32_t FrameCount;  // raised at the start of every tick
extern std::int32_t Swing;       // extra ring rotation in degrees, eased to 0
extern std::int32_t CurIndex;    // item in the front slot, 0..14

// Sine and cosine of a whole angle in degrees.
long double SinDeg(std::int32_t Angle);
long double CosDeg(std::int32_t Angle);

// One timer tick: polls the arrows, advances the animation, draws a frame.
void RenderFrame();

// The keyboard poll used by RenderFrame; GetAsyncKeyState unless a test
// puts its own in place.
using TAsyncKeyState = SHORT(WINAPI*)(int VirtualKey);
extern TAsyncKeyState AsyncKeyState;

// Whether a key-down of the key reached the carousel's window since the
// last ask for that key, the ask clearing it: the main form tells, unless a
// test puts its own in place. Empty: every press the poll finds counts.
using TKeyDownReached = std::function<bool(int VirtualKey)>;
extern TKeyDownReached KeyDownReached;

// A press the poll finds counts once its key-down has reached the
// carousel's window. The system tells of a press before its message
// arrives, so a press found first is kept for the next poll of that key,
// where it counts if its key-down has come by then; one whose key-down never
// comes was typed into another window, or taken by one of the system's
// loops, and is dropped. A press found during a swing is not kept: it has no
// effect either way.
struct TPressesAwaitingKeyDown {
  bool Right = false;
  bool Left = false;
};
extern TPressesAwaitingKeyDown PressesAwaitingKeyDown;
