#pragma once

#include <QByteArray>
#include <QDeadlineTimer>

#include <cstdint>
#include <functional>
#include <optional>

struct xcb_connection_t;

namespace huewright {

// How the bytes of a text are to be read, as the type of the owner's reply
// names it: UTF8_STRING is UTF-8 and STRING Latin-1, whatever form was asked
// for (an owner asked for TEXT picks one of the three); a type that names no
// encoding (text/plain;charset=utf-8, or the form's own name) goes by the
// form asked for.
enum class X11TextEncoding { Utf8, Latin1, CompoundText };

// What an X11 selection's owner gave of its text.
struct X11SelectionText {
    // At most the `keep` bytes asked for, as the owner sent them.
    QByteArray bytes;
    X11TextEncoding encoding = X11TextEncoding::Utf8;
    // The deadline passed before the owner answered or ended its transfer;
    // `bytes` holds what had arrived by then.
    bool cutShort = false;
    // The owner's window, as the selection named it when the read began.
    std::uint32_t owner = 0;
};

// The selection's owner (CLIPBOARD or PRIMARY) as the server tells it on the
// toolkit's own connection, without asking the owner anything; 0 for none.
std::uint32_t X11SelectionOwner(xcb_connection_t* toolkit, const char* selection);

// The first `keep` bytes of an X11 selection's text, read on `connection`,
// the paste's own connection to the toolkit's server (X11PasteConnection),
// so that however long the text, no more of it is held, and however the
// owner behaves, the read ends by `deadline`, or at once when `stop` turns
// true (it is asked between waits, at least every few tens of milliseconds).
// The owner's list of forms (TARGETS) is read up to a bound; the text is
// asked for in the first form it offers of UTF8_STRING,
// text/plain;charset=utf-8, STRING, TEXT and text/plain (each in turn where
// the list is missing or cut). A long text arrives in pieces (the INCR
// transfer); each piece past `keep` is read and dropped until the deadline,
// so that the owner sees a transfer to its end. An owner that offers no text
// form gives an empty text.
//
// `toolkit` is the toolkit's own connection: the text is read only when
// `connection` sees the same owner as the toolkit's, and only when that
// owner is another process: this one could not answer while it waits.
// Nothing otherwise, when the connection has failed, or when stopped.
std::optional<X11SelectionText> ReadX11SelectionPrefix(xcb_connection_t* toolkit,
                                                       xcb_connection_t* connection,
                                                       const char* selection, qsizetype keep,
                                                       const QDeadlineTimer& deadline,
                                                       const std::function<bool()>& stop);

}  // namespace huewright
