// The frames a form's window can have.
#pragma once

#include <cstdint>

// None at all, a fixed one (caption, system menu and minimise box, no sizing
// border), or one the user can size and maximise.
enum TFormBorderStyle : std::uint8_t { bsNone, bsSingle, bsSizeable };

// Without a frame, how the user moves the window: not at all, as a window
// covering the screen; or as a window among others, by its window menu
// (Alt+Space, Move) and by a drag anywhere on it.
enum class TFrameless : std::uint8_t { Fixed, Movable };
