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
//
// The extents are in the device pixels of the monitor the window will open
// on, and are turned into the window's own pixels by that monitor's device
// pixel ratio, not by the ratio of the monitor Qt first gave the window.
std::optional<QMargins> AskFrameExtents(QWidget& window, qreal devicePixelRatio);

// Whether an X11 window manager runs that will name the frame it puts round
// a window in _NET_FRAME_EXTENTS once it manages it. Some name it only then:
// KWin 5.27 and awesome 4.3 list _NET_FRAME_EXTENTS but not
// _NET_REQUEST_FRAME_EXTENTS in _NET_SUPPORTED, and fluxbox 1.3 lists the
// request but answers it only once it maps the window.
bool FrameExtentsToCome();

// The frame round a window the manager has taken on, in the window's own
// pixels by the given device pixel ratio: _NET_FRAME_EXTENTS where the
// manager publishes them, otherwise the window's ancestor just below the
// root window, border and all, which is the frame of a reparenting manager
// (twm, i3). None before the manager has framed the window, and on other
// platforms.
std::optional<QMargins> CurrentFrame(QWidget& window, qreal devicePixelRatio);

// What the window manager does to a window as it takes it on.
enum class ManagerStep {
    Framed,  // it set _NET_FRAME_EXTENTS, or put the window into a frame of its own
    Moved,   // it moved or resized the window
};

// Calls `step` each time the window manager frames, reframes or moves the
// window, from now until a short while after it first maps it, seen in the X
// events Qt reads and called once Qt has taken each in, so that the window's
// geometry and frame geometry are current. Managers that publish no
// _NET_FRAME_EXTENTS (twm, i3) are seen putting the window into their frame.
// Nothing is called once the window is destroyed. X11 only; does nothing
// elsewhere.
void WatchManagerSteps(QWidget& window, std::function<void(ManagerStep)> step);

}  // namespace huewright
