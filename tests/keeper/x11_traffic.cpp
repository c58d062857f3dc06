// x11_traffic WHAT ... on DISPLAY: what other programs do on a desktop while
// the keeper sleeps, and requests for the clipboard across the keeper's end.
//
//   x11_traffic property COUNT   changes a property of the root window COUNT times
//   x11_traffic primary COUNT    takes PRIMARY COUNT times, as selecting text does
//   x11_traffic requests SECONDS asks for CLIPBOARD as UTF8_STRING, 256
//                                requests in flight at all times, for SECONDS;
//                                then waits up to three seconds for the answers
//                                still due, prints "sent N, served S, unanswered M"
//                                (served: with the text) and
//                                exits 1 when some were never answered
//
// Exits 2 when the display cannot be used.

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string_view>

#include <poll.h>

namespace {

using Clock = std::chrono::steady_clock;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

xcb_window_t MakeWindow(xcb_connection_t* connection, const xcb_screen_t* screen) {
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    return window;
}

// Waits for the server to have handled everything sent so far.
void Sync(xcb_connection_t* connection) {
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

void ChangeRootProperty(xcb_connection_t* connection, const xcb_screen_t* screen, long count) {
    const xcb_atom_t property = Atom(connection, "HUEWRIGHT_TEST_CHURN");
    for (long i = 0; i < count; ++i) {
        const auto value = static_cast<std::uint32_t>(i);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, screen->root, property,
                            XCB_ATOM_INTEGER, 32, 1, &value);
        Sync(connection);
    }
}

void TakePrimary(xcb_connection_t* connection, const xcb_screen_t* screen, long count) {
    // Two windows taken in turn: each take is a change of owner.
    const xcb_window_t windows[] = {MakeWindow(connection, screen), MakeWindow(connection, screen)};
    for (long i = 0; i < count; ++i) {
        xcb_set_selection_owner(connection, windows[i % 2], XCB_ATOM_PRIMARY, XCB_CURRENT_TIME);
        Sync(connection);
    }
}

// Each request carries its own time stamp, which its answer (the owner's
// SelectionNotify, or the server's when there is no owner) carries back. The
// stamps lie far above the server's clock, so that no owner takes a request
// for one older than its ownership.
int Request(xcb_connection_t* connection, const xcb_screen_t* screen, double seconds) {
    constexpr std::size_t kInFlight = 256;
    constexpr xcb_timestamp_t kFirstStamp = 0x70000000;
    const xcb_window_t window = MakeWindow(connection, screen);
    const xcb_atom_t clipboard = Atom(connection, "CLIPBOARD");
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    const xcb_atom_t property = Atom(connection, "HUEWRIGHT_TEST_ANSWER");
    std::set<xcb_timestamp_t> due;
    xcb_timestamp_t next = kFirstStamp;
    std::size_t served = 0;
    const auto sendingEnds = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(seconds));
    const auto waitingEnds = sendingEnds + std::chrono::seconds(3);
    for (;;) {
        const auto now = Clock::now();
        if (now < sendingEnds) {
            while (due.size() < kInFlight) {
                xcb_convert_selection(connection, window, clipboard, utf8, property, next);
                due.insert(next++);
            }
            xcb_flush(connection);
        } else if (due.empty() || now >= waitingEnds) {
            break;
        }
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (event == nullptr) {
            if (xcb_connection_has_error(connection) != 0) {
                return 2;
            }
            pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
            ::poll(&readable, 1, 1);
            continue;
        }
        if ((event->response_type & ~0x80) == XCB_SELECTION_NOTIFY) {
            const auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
            if (due.erase(notify->time) == 1 && notify->property != XCB_ATOM_NONE) {
                ++served;
            }
        }
        std::free(event);
    }
    std::printf("sent %u, served %zu, unanswered %zu\n", next - kFirstStamp, served, due.size());
    return due.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: x11_traffic property|primary COUNT | requests SECONDS\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "x11_traffic: cannot open the display\n");
        xcb_disconnect(connection);
        return 2;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::string_view what = argv[1];
    int status = 0;
    if (what == "property") {
        ChangeRootProperty(connection, screen, std::atol(argv[2]));
    } else if (what == "primary") {
        TakePrimary(connection, screen, std::atol(argv[2]));
    } else if (what == "requests") {
        status = Request(connection, screen, std::atof(argv[2]));
    } else {
        std::fprintf(stderr, "x11_traffic: no traffic \"%s\"\n", argv[1]);
        status = 2;
    }
    xcb_disconnect(connection);
    return status;
}
