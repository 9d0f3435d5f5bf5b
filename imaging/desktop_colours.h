// What the desktop looked like when the program started.
#pragma once

// True when the desktop had 8 bits per pixel or fewer at program start;
// JPEG colour pictures are then reduced to 236 colours.
bool DesktopHadFewColours();
