// The two ways the carousel shows its picture: in a window of its own among
// the desktop's, or full screen on a monitor switched to the picture's size.
#pragma once

#include <cstdint>

enum class TDisplayMode : std::uint8_t { Window, FullScreen };

constexpr TDisplayMode OtherMode(TDisplayMode Mode) {
  return Mode == TDisplayMode::FullScreen ? TDisplayMode::Window : TDisplayMode::FullScreen;
}
