#pragma once

#include <QPalette>

namespace huewright {

// The colours both windows are drawn in, whatever the desktop's theme and
// colour scheme: the light scheme that the windows' fixed colours (white
// fields and black text, the red, green and blue captions, the About
// window's grey) were chosen for. A window given it passes it to every
// control, to its drop-down lists, and WindowStyle gives it to tooltips, so
// no fixed colour is ever drawn beside a colour of the theme's.
QPalette WindowPalette();

}  // namespace huewright
