#pragma once

namespace huewright {

// Called as the program begins to end, with its windows still shown, beside
// HandClipboardToKeeper (which serves X11).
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
