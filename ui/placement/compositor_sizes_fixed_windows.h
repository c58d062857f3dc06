#pragma once

class QCoreApplication;

namespace huewright {

// On Wayland, lets the compositor size the program's fixed-size windows when
// it maximises them or makes them fill the screen, while what they show stays
// as it is laid out.
//
// A Wayland compositor may tell any window to be maximised, from its own key
// bindings or from the title bar Qt draws, and xdg-shell requires a maximised
// window to take the size it is given: Weston ends the client with a protocol
// error otherwise. Qt 6.4 holds a window to its maximum size whatever the
// compositor asks, so each top-level window's native maximum is lifted once
// the window is first on the screen; its minimum stays, so it never gets
// smaller than its layout, and outside those two states it goes back to that
// size whenever the compositor makes it larger. Lifted only then, so that the compositor has seen
// the window's fixed size when it first maps it (a tiling compositor floats
// fixed-size windows).
//
// Not under KWin, which never maximises a window whose minimum and maximum
// sizes are equal, and which draws its title bars from the window's hints:
// KWin 5.27's Breeze title bar, told after the first frame that the window
// may now be maximised, adds a maximise button and loses its close button
// until the window is next maximised. Does nothing on other platforms.
void LetCompositorsSizeFixedWindows(QCoreApplication& application);

}  // namespace huewright
