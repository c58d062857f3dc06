#pragma once

struct xcb_connection_t;

namespace huewright {

// The paste's own connection to the toolkit's X server, opened when the first
// field learns to paste, as the window is made, and kept for the program's
// life. A paste cannot read on the toolkit's connection, whose events the
// toolkit's reader thread takes, and a connection opened at each paste would
// fail where the server has reached its client limit or the authority file
// has gone since the start, leaving only the toolkit's own fetch, which waits
// 5 s for each step and holds the whole text. One kept connection costs the
// server a client for as long as the program runs.
class X11PasteConnection {
public:
    // Opens the connection where none is open yet, on the display the
    // toolkit opened; nothing where the toolkit has no X11 connection.
    static void Open();

    // The connection, opened again where the one kept has failed (the server
    // reset); null where none can be had, and a paste then reads nothing.
    static xcb_connection_t* Get();
};

}  // namespace huewright
