#pragma once

namespace huewright {

// Called once the event loop has returned and the windows are gone, while the
// QApplication still exists; HandClipboardToKeeper serves X11.
//
// Not as the program begins to end, with its windows still shown, as the
// keeper's hand-over runs (hand_over_on_ending.h): there, under load, Qt
// 6.4's Wayland plugin then hung at exit, its display's destructor waiting
// for its event thread (5 of 20 sway sessions run four at once; none of 30
// from here). wl-copy, through the data-control protocol, needs no window of
// the program.
//
// On Wayland the compositor serves a copied text from its owner, and some
// compositors drop it when that owner ends: the wlroots ones (sway and
// others), which leave keeping the clipboard to tools that use their
// data-control protocol. There, when Huewright owns the clipboard and it holds
// text, this hands the text to wl-clipboard's wl-copy, which serves it from a
// process of its own until another program copies, and then ends. The text goes through wl-copy's standard input, never its
// command line, where any user could read it. Waits well under a second.
//
// Does nothing on other platforms, where the compositor keeps selections
// itself (it offers no data-control protocol: Weston, GNOME), when another
// program owns the clipboard, or when wl-copy is not installed.
void HandClipboardToWlCopy();

}  // namespace huewright
