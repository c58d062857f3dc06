#pragma once

class QWidget;

namespace huewright {

// Places a top-level window's outer frame in the middle of its screen:
// left = screen width / 2 - outer width / 2, top likewise, computed in twips
// as real numbers and rounded only when handed to the window. Before the
// window is first shown its outer size comes from the frame the window
// manager will put round it (AskFrameExtents), so the frame is centred from
// the first time it appears.
//
// A window larger than the screen's available area keeps its top-left corner
// within that area, so that its title bar stays reachable.
void CentreOnScreen(QWidget& window);

}  // namespace huewright
