#include "icon_and_wordmark.h"

// The pictures are XPM text drawn by the scripts beside them in resources/,
// compiled in as C arrays so that no resource compiler is needed.
#include "resources/palette_icon.xpm"
#include "resources/wordmark.xpm"

namespace huewright {

QPixmap PalettePixmap() { return QPixmap(palette_icon_xpm); }

QIcon PaletteIcon() { return QIcon(PalettePixmap()); }

QPixmap WordmarkPixmap() { return QPixmap(wordmark_xpm); }

}  // namespace huewright
