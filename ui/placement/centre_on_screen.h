#pragma once

class QWidget;

namespace huewright {

// Places a top-level window's outer frame in the middle of a monitor:
// left = monitor width / 2 - outer width / 2, top likewise, computed in
// twips as real numbers and rounded only when handed to the window.
//
// The monitor is the one the user is at: for a window with an owner (the
// About window), the monitor that holds the owner's middle, so that it opens
// over it; for any other, the monitor that holds the pointer, where the user
// has just clicked a launcher; failing that, the primary monitor.
//
// Before the window is first shown its outer size comes from the frame the
// window manager will put round it (AskFrameExtents), so the frame is
// centred from the first time it appears. Under a manager that names the
// frame only once it has mapped the window (KWin, awesome, fluxbox), the
// window is placed by its client size, then placed again from the frame as
// soon as the manager names it, before Qt first paints it, and kept
// transparent until then. It is placed again too where the manager frames it
// without naming the frame (twm) or moves it elsewhere as it maps it.
//
// A window larger than the monitor's available area keeps its top-left
// corner within that area, so that its title bar stays reachable.
void CentreOnScreen(QWidget& window);

}  // namespace huewright
