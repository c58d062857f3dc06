#pragma once

#include <QByteArray>

#include <chrono>
#include <optional>

struct xcb_connection_t;

namespace huewright {

// The first `keep` bytes of an X11 selection's UTF-8 text (CLIPBOARD or
// PRIMARY), read on a connection of its own, so that however long the text,
// no more of it is held. A long text arrives in pieces (the INCR transfer);
// each piece past `keep` is read and dropped, so that the owner sees a
// transfer to its end. An empty text when the owner does not answer within
// `patience` or breaks off, as the toolkit gives then. Nothing when the
// display cannot be reached or the owner offers no UTF-8 text: the caller
// then takes the text as the toolkit gives it.
//
// `toolkit` is the toolkit's own connection: the text is read only when the
// connection made here, to DISPLAY, sees the same owner as the toolkit's,
// which may have opened another display (-display), and only when that owner
// is another process: this one could not answer while it waits. Nothing
// otherwise.
std::optional<QByteArray> ReadX11SelectionPrefix(xcb_connection_t* toolkit, const char* selection,
                                                 qsizetype keep,
                                                 std::chrono::milliseconds patience);

}  // namespace huewright
