#pragma once

#include <QByteArray>
#include <QDeadlineTimer>

#include <cstdint>
#include <optional>

struct xcb_connection_t;

namespace huewright {

// What an X11 selection's owner gave of its text.
struct X11SelectionText {
    // At most the `keep` bytes asked for, as the owner sent them.
    QByteArray bytes;
    // The owner sent Latin-1 (STRING, or COMPOUND_TEXT read as its initial
    // Latin-1 state); UTF-8 otherwise.
    bool latin1 = false;
    // The deadline passed before the owner answered or ended its transfer;
    // `bytes` holds what had arrived by then.
    bool cutShort = false;
    // The owner's window, as the selection named it when the read began.
    std::uint32_t owner = 0;
};

// The selection's owner (CLIPBOARD or PRIMARY) as the server tells it on the
// toolkit's own connection, without asking the owner anything; 0 for none.
std::uint32_t X11SelectionOwner(xcb_connection_t* toolkit, const char* selection);

// The first `keep` bytes of an X11 selection's text, read on a connection of
// its own, so that however long the text, no more of it is held, and however
// the owner behaves, the read ends by `deadline`. The owner's list of forms
// (TARGETS) is read up to a bound; the text is asked for in the first form it
// offers of UTF8_STRING, text/plain;charset=utf-8, STRING, TEXT and
// text/plain (each in turn where the list is missing or cut). A long text
// arrives in pieces (the INCR transfer); each piece past `keep` is read and
// dropped until the deadline, so that the owner sees a transfer to its end.
// An owner that offers no text form gives an empty text.
//
// `toolkit` is the toolkit's own connection, and `display` the name of the
// display it opened (from -display or DISPLAY; null for DISPLAY): the text is
// read only when the connection made here sees the same owner as the
// toolkit's, and only when that owner is another process: this one could not
// answer while it waits. Nothing otherwise, or when the display cannot be
// reached.
std::optional<X11SelectionText> ReadX11SelectionPrefix(xcb_connection_t* toolkit,
                                                       const char* display, const char* selection,
                                                       qsizetype keep,
                                                       const QDeadlineTimer& deadline);

}  // namespace huewright
