#pragma once

namespace huewright {

// Called as the program begins to end, with its windows still shown
// (HandOverOnEnding says why). On X11 the clipboard's text is served by the
// program that copied it and is gone when that program exits; so when
// Huewright owns the clipboard and it holds text, this starts
// huewright-clipboard-keeper from the program's own folder with the text, and
// waits, for well under a second and with user input held back, until the
// keeper has taken the clipboard over. The program then owns
// no selection, and QApplication's destructor skips Qt's hand-off to a
// clipboard manager, which can block for seconds.
//
// Does nothing on any other platform (Wayland, Windows, macOS keep the
// clipboard themselves), or when another program owns the clipboard.
void HandClipboardToKeeper();

}  // namespace huewright
