#pragma once

class QWidget;

namespace huewright {

// Places a top-level window's outer frame in the middle of its screen:
// left = screen width / 2 - outer width / 2, top likewise, computed in twips
// as real numbers and rounded only when handed to the window. A window larger
// than the screen gets a negative position; nothing is clamped.
void CentreOnScreen(QWidget& window);

}  // namespace huewright
