#pragma once

#include <QMargins>

#include <functional>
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

// Whether an X11 window manager runs that frames windows without answering
// the request above, and names the frame only once it manages the window:
// KWin 5.27 lists _NET_FRAME_EXTENTS but not _NET_REQUEST_FRAME_EXTENTS in
// _NET_SUPPORTED, and sets the extents as it maps the window.
bool FramedOnlyOnceMapped();

// Calls `framed` once, with the frame, the first time the window manager
// sets _NET_FRAME_EXTENTS on the window from now on, seen in the X events Qt
// reads, so before Qt handles the window's first exposure and paints it.
// Nothing is called if the window is destroyed first. X11 only; does nothing
// elsewhere.
void OnceFramed(QWidget& window, std::function<void(const QMargins&)> framed);

}  // namespace huewright
