// The frames a form's window can have.
#pragma once

#include <cstdint>

// None at all, a fixed one (caption, system menu and minimise box, no sizing
// border), or one the user can size and maximise.
enum TFormBorderStyle : std::uint8_t { bsNone, bsSingle, bsSizeable };
