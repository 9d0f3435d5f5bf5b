// Base of everything that can send an event: forms and timers.
#pragma once

#include <cstdint>

class TComponent {
 public:
  TComponent() = default;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;
  virtual ~TComponent() = default;
};

// Modifier keys held while a key event arrived.
enum class TShiftKey : std::uint8_t { Shift = 1, Alt = 2, Ctrl = 4 };
using TShiftState = std::uint8_t;  // bits of TShiftKey

inline bool HasShiftKey(TShiftState State, TShiftKey Key) {
  return (State & static_cast<std::uint8_t>(Key)) != 0;
}
