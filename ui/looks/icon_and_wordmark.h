#pragma once

#include <QIcon>
#include <QPixmap>

namespace huewright {

// The painter's palette, 32 x 32 in 16 colours: the icon of both windows and
// of the program.
QPixmap PalettePixmap();
QIcon PaletteIcon();

// The About window's wordmark, 100 x 42 in 16 greys.
QPixmap WordmarkPixmap();

}  // namespace huewright
