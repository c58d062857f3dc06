#pragma once

#include <QMargins>

#include <optional>

class QWidget;

namespace huewright {

// How wide the frame is that the window manager puts round a top-level
// window, title bar included, in the window's own (device-independent)
// pixels: left, top, right, bottom.
//
// Before the window is first mapped no frame exists yet, and Qt reports the
// window's outer size as its client size. Under an X11 window manager that
// offers it, this asks the manager for the frame it will draw
// (_NET_REQUEST_FRAME_EXTENTS, answered in _NET_FRAME_EXTENTS), creating the
// window's native handle if need be, and waits a short, bounded time for the
// answer. Nothing is shown, so nothing moves on the screen.
//
// Gives nothing on other platforms, without a window manager, when the
// manager offers no such request or does not answer in time.
std::optional<QMargins> AskFrameExtents(QWidget& window);

}  // namespace huewright
