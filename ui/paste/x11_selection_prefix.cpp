#include "x11_selection_prefix.h"

#include "ui/xcb/xcb_reply.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include <poll.h>

namespace huewright {
namespace {

// Owners list a few dozen forms; a longer list is read this far, and the
// text forms are then asked for in turn.
constexpr qsizetype kMostTargets = 1024;

// The text forms asked for, best first. STRING is Latin-1 by definition; TEXT
// leaves the encoding to the owner, which names it in the reply's type.
constexpr std::array<std::string_view, 5> kTextForms{"UTF8_STRING", "text/plain;charset=utf-8",
                                                     "STRING", "TEXT", "text/plain"};

// How often a wait looks at whether it is to stop: a quit signal may be
// taken by any of the toolkit's threads, and then does not wake this one.
constexpr qint64 kStopLookMs = 20;

// Atoms by name in one round trip: every request goes out before the first
// reply is read.
template <std::size_t N>
std::array<xcb_atom_t, N> InternAtoms(xcb_connection_t* connection,
                                      const std::array<std::string_view, N>& names) {
    std::array<xcb_intern_atom_cookie_t, N> cookies{};
    for (std::size_t i = 0; i < N; ++i) {
        cookies[i] = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(names[i].size()),
                                     names[i].data());
    }
    std::array<xcb_atom_t, N> atoms{};
    for (std::size_t i = 0; i < N; ++i) {
        const XcbReply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, cookies[i], nullptr));
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    return atoms;
}

xcb_window_t Owner(xcb_connection_t* connection, xcb_atom_t selection) {
    const XcbReply<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr));
    return reply ? reply->owner : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

// One conversion of the selection, on a window of this connection's own.
class Requestor {
public:
    enum class Outcome {
        Refused,   // the owner has no such form
        Done,      // the whole transfer arrived
        CutShort,  // the deadline passed first
        Broken,    // the property could not be read
        Stopped,   // asked to stop
    };
    struct Transfer {
        Outcome outcome = Outcome::Broken;
        QByteArray bytes;
        xcb_atom_t type = XCB_ATOM_NONE;
        // Every byte the owner sent, the dropped ones included.
        qsizetype sent = 0;
    };

    Requestor(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t selection,
              xcb_atom_t property, xcb_atom_t incremental, const QDeadlineTimer& deadline,
              const std::function<bool()>& stop)
        : connection(connection),
          window(window),
          selection(selection),
          property(property),
          incremental(incremental),
          deadline(deadline),
          stop(stop) {}

    Transfer Convert(xcb_atom_t target, qsizetype keep) {
        xcb_convert_selection(connection, window, selection, target, property, XCB_CURRENT_TIME);
        xcb_flush(connection);
        Transfer transfer;
        const auto notified = WaitFor([this, target](const xcb_generic_event_t& event) {
            if ((event.response_type & 0x7F) != XCB_SELECTION_NOTIFY) {
                return false;
            }
            const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(event);
            return notify.requestor == window && notify.selection == selection &&
                   notify.target == target;
        });
        if (!notified) {
            transfer.outcome = stopped ? Outcome::Stopped : Outcome::CutShort;
            return transfer;
        }
        if (reinterpret_cast<const xcb_selection_notify_event_t*>(notified.get())->property ==
            XCB_ATOM_NONE) {
            transfer.outcome = Outcome::Refused;
            return transfer;
        }
        if (!TakeProperty(keep, transfer)) {
            return transfer;
        }
        if (transfer.type != incremental) {
            transfer.outcome = Outcome::Done;
            return transfer;
        }
        // INCR: the value read was no text but the owner's size of it, which
        // a toolkit owner sends and some others leave out; the pieces follow,
        // each announced by a new value of the property, the last one empty.
        transfer.bytes.clear();
        transfer.sent = 0;
        for (;;) {
            const auto piece = WaitFor([this](const xcb_generic_event_t& event) {
                if ((event.response_type & 0x7F) != XCB_PROPERTY_NOTIFY) {
                    return false;
                }
                const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
                return change.window == window && change.atom == property &&
                       change.state == XCB_PROPERTY_NEW_VALUE;
            });
            if (!piece) {
                transfer.outcome = stopped ? Outcome::Stopped : Outcome::CutShort;
                return transfer;
            }
            const qsizetype before = transfer.sent;
            if (!TakeProperty(keep, transfer)) {
                transfer.outcome = Outcome::Broken;
                return transfer;
            }
            if (transfer.sent == before) {
                transfer.outcome = Outcome::Done;
                return transfer;
            }
        }
    }

private:
    // The next event for which `wanted` holds, or nothing at the deadline or
    // when asked to stop.
    template <typename Wanted>
    XcbReply<xcb_generic_event_t> WaitFor(Wanted wanted) {
        for (;;) {
            while (XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
                if (wanted(*event)) {
                    return event;
                }
            }
            if (stop && stop()) {
                stopped = true;
                return nullptr;
            }
            if (xcb_connection_has_error(connection) != 0 || deadline.hasExpired()) {
                return nullptr;
            }
            pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
            const qint64 wait = std::clamp<qint64>(deadline.remainingTime(), 0, kStopLookMs);
            ::poll(&readable, 1, static_cast<int>(wait));
        }
    }

    // Appends what still fits of the property's value, and removes it; false
    // when it could not be read.
    bool TakeProperty(qsizetype keep, Transfer& transfer) {
        const qsizetype room = std::max<qsizetype>(keep - transfer.bytes.size(), 0);
        // Lengths are counted in 32-bit units; one unit more than what fits.
        const auto wanted = static_cast<std::uint32_t>(room / 4 + 1);
        const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, wanted),
            nullptr));
        if (!reply) {
            return false;
        }
        const auto size = static_cast<qsizetype>(xcb_get_property_value_length(reply.get()));
        transfer.bytes.append(static_cast<const char*>(xcb_get_property_value(reply.get())),
                              std::min(size, room));
        transfer.type = reply->type;
        transfer.sent += size + static_cast<qsizetype>(reply->bytes_after);
        // Deleting the property is what asks the owner for the next piece.
        xcb_delete_property(connection, window, property);
        xcb_flush(connection);
        return true;
    }

    xcb_connection_t* connection;
    xcb_window_t window;
    xcb_atom_t selection;
    xcb_atom_t property;
    xcb_atom_t incremental;
    const QDeadlineTimer& deadline;
    const std::function<bool()>& stop;
    bool stopped = false;
};

// The requestor's window, for one read: made on the kept connection and
// destroyed with the read, so that an owner still answering an earlier read
// writes to a window that is gone rather than to this one.
class RequestorWindow {
public:
    RequestorWindow(xcb_connection_t* connection, const xcb_screen_t& screen)
        : connection(connection), window(xcb_generate_id(connection)) {
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen.root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
    }
    ~RequestorWindow() {
        xcb_destroy_window(connection, window);
        xcb_flush(connection);
    }
    RequestorWindow(const RequestorWindow&) = delete;
    RequestorWindow& operator=(const RequestorWindow&) = delete;

    xcb_window_t Id() const { return window; }

private:
    xcb_connection_t* connection;
    xcb_window_t window;
};

}  // namespace

std::uint32_t X11SelectionOwner(xcb_connection_t* toolkit, const char* selection) {
    const xcb_atom_t atom = InternAtom(toolkit, selection);
    return atom == XCB_ATOM_NONE ? std::uint32_t{XCB_WINDOW_NONE} : Owner(toolkit, atom);
}

std::optional<X11SelectionText> ReadX11SelectionPrefix(xcb_connection_t* toolkit,
                                                       xcb_connection_t* connection,
                                                       const char* selection, qsizetype keep,
                                                       const QDeadlineTimer& deadline,
                                                       const std::function<bool()>& stop) {
    if (connection == nullptr || xcb_connection_has_error(connection) != 0) {
        return std::nullopt;
    }
    // What an earlier read left (an answer after its deadline, a piece of a
    // transfer it gave up) is no part of this one.
    while (XcbReply<xcb_generic_event_t> stale{xcb_poll_for_event(connection)}) {
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    enum Name { kSelection, kIncremental, kProperty, kTargets, kCompoundText, kUtf8, kFirstForm };
    const auto atoms = InternAtoms<kFirstForm + kTextForms.size()>(
        connection, {selection, "INCR", "HUEWRIGHT_PASTE", "TARGETS", "COMPOUND_TEXT",
                     "UTF8_STRING", kTextForms[0], kTextForms[1], kTextForms[2], kTextForms[3],
                     kTextForms[4]});
    if (screen == nullptr ||
        std::find(atoms.begin(), atoms.end(), xcb_atom_t{XCB_ATOM_NONE}) != atoms.end()) {
        return std::nullopt;
    }
    // An owner window from the toolkit's own range of ids is this process's:
    // it could not answer while this waits.
    const xcb_window_t owner = Owner(connection, atoms[kSelection]);
    const xcb_setup_t* toolkitSetup = xcb_get_setup(toolkit);
    if (owner == XCB_WINDOW_NONE || owner != X11SelectionOwner(toolkit, selection) ||
        (owner & ~toolkitSetup->resource_id_mask) == toolkitSetup->resource_id_base) {
        return std::nullopt;
    }
    const RequestorWindow window(connection, *screen);
    Requestor requestor(connection, window.Id(), atoms[kSelection], atoms[kProperty],
                        atoms[kIncremental], deadline, stop);
    X11SelectionText text;
    text.owner = owner;

    using Outcome = Requestor::Outcome;
    std::vector<xcb_atom_t> forms(atoms.begin() + kFirstForm, atoms.end());
    const auto targets = requestor.Convert(atoms[kTargets], kMostTargets * 4);
    if (targets.outcome == Outcome::Stopped) {
        return std::nullopt;
    }
    if (targets.outcome == Outcome::CutShort) {
        text.cutShort = true;
        return text;
    }
    if (targets.outcome == Outcome::Broken) {
        return text;
    }
    // A whole list names the forms to ask for; without one, each is tried.
    if (targets.outcome == Outcome::Done && targets.type == XCB_ATOM_ATOM &&
        targets.sent == targets.bytes.size()) {
        std::vector<xcb_atom_t> listed(static_cast<std::size_t>(targets.bytes.size()) / 4);
        std::memcpy(listed.data(), targets.bytes.constData(), listed.size() * 4);
        std::erase_if(forms, [&listed](xcb_atom_t form) {
            return std::find(listed.begin(), listed.end(), form) == listed.end();
        });
    }
    for (const xcb_atom_t form : forms) {
        auto transfer = requestor.Convert(form, keep);
        if (transfer.outcome == Outcome::Refused) {
            continue;
        }
        if (transfer.outcome == Outcome::Stopped) {
            return std::nullopt;
        }
        text.cutShort = transfer.outcome == Outcome::CutShort;
        if (transfer.type == atoms[kUtf8]) {
            text.encoding = X11TextEncoding::Utf8;
        } else if (transfer.type == XCB_ATOM_STRING) {
            text.encoding = X11TextEncoding::Latin1;
        } else if (transfer.type == atoms[kCompoundText]) {
            text.encoding = X11TextEncoding::CompoundText;
        } else {
            text.encoding =
                form == XCB_ATOM_STRING ? X11TextEncoding::Latin1 : X11TextEncoding::Utf8;
        }
        text.bytes = std::move(transfer.bytes);
        return text;
    }
    return text;
}

}  // namespace huewright
