/*
 * Fetches the start of a selection's text over a second xcb connection, under one deadline for the
 * whole exchange. An unmapped window asks the owner for the text, WaitFor sleeps until the answer
 * is announced, and TakeProperty reads the value and deletes it. A text sent whole needs one such
 * round; an incremental one repeats wait and take until an empty piece comes.
 */
#include "x11_selection_prefix.h"

#include "xcb_reply.h"

#include <QDeadlineTimer>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include <poll.h>

namespace huewright {
namespace {

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// The next event for which `wanted` holds, or nothing at the deadline.
template <typename Wanted>
XcbReply<xcb_generic_event_t> WaitFor(xcb_connection_t* connection, const QDeadlineTimer& deadline,
                                      Wanted wanted) {
    for (;;) {
        // Queued events are drained before the deadline is looked at, so an answer that has
        // already arrived still counts. Events that are not wanted are freed and lost to later
        // waits.
        while (XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
            if (wanted(*event)) {
                return event;
            }
        }
        if (xcb_connection_has_error(connection) != 0 || deadline.hasExpired()) {
            return nullptr;
        }
        pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
        ::poll(&readable, 1, static_cast<int>(deadline.remainingTime()));
    }
}

// Appends what still fits of the property's value, and removes it; false when
// it could not be read.
bool TakeProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                  qsizetype keep, QByteArray& text, xcb_atom_t* type = nullptr,
                  std::uint32_t* length = nullptr) {
    // Lengths are counted in 32-bit units; one unit more than what fits.
    const auto wanted =
        static_cast<std::uint32_t>(std::max<qsizetype>(keep - text.size(), 0) / 4 + 1);
    // With keep 10 and 3 bytes held, 7 / 4 + 1 asks for 2 units, and at most 7 of those 8 bytes
    // are appended. The request leaves the property in place; the explicit deletion below also
    // discards a tail that was not read.
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, wanted),
        nullptr));
    if (!reply) {
        return false;
    }
    const auto size = static_cast<qsizetype>(xcb_get_property_value_length(reply.get()));
    text.append(static_cast<const char*>(xcb_get_property_value(reply.get())),
                std::min(size, std::max<qsizetype>(keep - text.size(), 0)));
    if (type != nullptr) {
        *type = reply->type;
    }
    // The full size of the value, not what was kept: 4 bytes read with 96 left over give 100. A
    // piece dropped for lack of room thus differs from the empty one that ends a transfer.
    if (length != nullptr) {
        *length = static_cast<std::uint32_t>(size) + reply->bytes_after;
    }
    // Deleting the property is what asks the owner for the next piece.
    xcb_delete_property(connection, window, property);
    // The caller may sleep on the socket next, and an unsent deletion would leave the owner
    // waiting too.
    xcb_flush(connection);
    return true;
}

xcb_window_t Owner(xcb_connection_t* connection, xcb_atom_t selection) {
    const XcbReply<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr));
    return reply ? reply->owner : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

}  // namespace

std::optional<QByteArray> ReadX11SelectionPrefix(xcb_connection_t* toolkit, const char* selection,
                                                 qsizetype keep,
                                                 std::chrono::milliseconds patience) {
    const QDeadlineTimer deadline(patience);
    // xcb_connect returns an object even on failure, which must still be disconnected, so it is
    // owned before the error check.
    const std::unique_ptr<xcb_connection_t, Disconnect> owned(xcb_connect(nullptr, nullptr));
    xcb_connection_t* connection = owned.get();
    if (xcb_connection_has_error(connection) != 0) {
        return std::nullopt;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t selectionAtom = InternAtom(connection, selection);
    const xcb_atom_t utf8 = InternAtom(connection, "UTF8_STRING");
    const xcb_atom_t incremental = InternAtom(connection, "INCR");
    const xcb_atom_t property = InternAtom(connection, "HUEWRIGHT_PASTE");
    if (screen == nullptr || selectionAtom == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE ||
        incremental == XCB_ATOM_NONE || property == XCB_ATOM_NONE) {
        return std::nullopt;
    }
    // An owner window from the toolkit's own range of ids is this process's:
    // it could not answer while this waits.
    const xcb_window_t owner = Owner(connection, selectionAtom);
    // The bits outside the mask name the client: with base 0x400000 and mask 0x1FFFFF, owner
    // 0x400007 reduces to 0x400000 and is the toolkit's.
    const xcb_setup_t* toolkitSetup = xcb_get_setup(toolkit);
    if (owner == XCB_WINDOW_NONE || owner != Owner(toolkit, InternAtom(toolkit, selection)) ||
        (owner & ~toolkitSetup->resource_id_mask) == toolkitSetup->resource_id_base) {
        return std::nullopt;
    }
    const xcb_window_t window = xcb_generate_id(connection);
    // Selected at creation, before the request goes out, so that no announcement of a piece is
    // missed.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    xcb_convert_selection(connection, window, selectionAtom, utf8, property, XCB_CURRENT_TIME);
    xcb_flush(connection);

    const auto notified = WaitFor(connection, deadline, [](const xcb_generic_event_t& event) {
        // The top bit marks an event sent by another client, as the owner's answer is: 159 & 0x7F
        // gives 31, the selection notify code.
        return (event.response_type & 0x7F) == XCB_SELECTION_NOTIFY;
    });
    if (!notified) {
        return QByteArray();
    }
    // A refusal, unlike silence, lets the caller fall back on the toolkit.
    if (reinterpret_cast<const xcb_selection_notify_event_t*>(notified.get())->property ==
        XCB_ATOM_NONE) {
        return std::nullopt;
    }
    QByteArray text;
    xcb_atom_t type = XCB_ATOM_NONE;
    if (!TakeProperty(connection, window, property, keep, text, &type)) {
        return QByteArray();
    }
    if (type != incremental) {
        return text;
    }
    // INCR: what arrived was only the size; the pieces follow, each announced
    // by a new value of the property, the last one empty.
    text.clear();
    for (;;) {
        const auto piece =
            WaitFor(connection, deadline, [window, property](const xcb_generic_event_t& event) {
                // The announcement of the INCR value itself came before the selection notify and
                // was dropped by the first wait, so it is not taken for a piece.
                if ((event.response_type & 0x7F) != XCB_PROPERTY_NOTIFY) {
                    return false;
                }
                const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
                // TakeProperty's own deletions are reported here as well; the state tells them
                // from new values.
                return change.window == window && change.atom == property &&
                       change.state == XCB_PROPERTY_NEW_VALUE;
            });
        std::uint32_t length = 0;
        // A break or timeout midway gives up the pieces gathered so far.
        if (!piece || !TakeProperty(connection, window, property, keep, text, nullptr, &length)) {
            return QByteArray();
        }
        if (length == 0) {
            return text;
        }
    }
}

}  // namespace huewright
