/*
 * Learns how wide the window manager's frame is over the X connection Qt already holds, by one of
 * two routes. AskFrameExtents sends a request and polls the property until it is set or time runs
 * out. OnceFramed instead registers the window with one shared FrameWatch, which waits for the
 * property to change among Qt's own events. Both read it through ReadFrameExtents, so the order
 * and scaling of the four widths are the same either way. FramedOnlyOnceMapped tells a caller when
 * only the second route can work.
 */
#include "frame_extents.h"

#include "ui/xcb/xcb_reply.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <span>
#include <thread>
#include <utility>
#include <vector>

namespace huewright {
namespace {

using namespace std::chrono_literals;

// Window managers answer within a few milliseconds; one that has not after
// this long is not waited for, and the window is placed by its client size.
constexpr auto kAnswerWait = 250ms;
// Each read is a round trip to the X server, so the polling loop pauses this long between reads
// instead of sending them back to back.
constexpr auto kAskAgainAfter = 1ms;

// Null means that Qt is not running on X11, and the public functions below then stop at once. The
// connection belongs to Qt and must not be closed here.
xcb_connection_t* X11Connection() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        return nullptr;
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// Uses the setup data received when the connection was opened, so it costs no round trip.
xcb_window_t RootWindow(xcb_connection_t* connection) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return screen != nullptr ? screen->root : xcb_window_t{XCB_WINDOW_NONE};
}

// Blocks until the server answers. The length is in 32-bit units, so 4 asks for up to 16 bytes.
// With no place given for the error, a failed request, such as one on a destroyed window, simply
// yields a null reply, which Values turns into an empty span.
XcbReply<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                            xcb_atom_t property, xcb_atom_t type,
                                            std::uint32_t longs) {
    return XcbReply<xcb_get_property_reply_t>(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, longs), nullptr));
}

// The 32-bit values of a property of the given type, or none.
template <typename Value>
std::span<const Value> Values(const XcbReply<xcb_get_property_reply_t>& reply, xcb_atom_t type) {
    // A property that is not set comes back with type None, so the type check covers absence as
    // well as a mismatch.
    if (!reply || reply->type != type || reply->format != 32) {
        return {};
    }
    // The span points into the reply, so callers keep the reply in a local for as long as they use
    // the values. The length is in bytes: 16 bytes make 4 values.
    return {static_cast<const Value*>(xcb_get_property_value(reply.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / 4};
}

// A window manager that is running now, not one that left its root window
// properties behind.
bool ManagerRunning(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_atom_t check = InternAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    const auto onRoot = Property(connection, root, check, XCB_ATOM_WINDOW, 1);
    const auto rootChild = Values<xcb_window_t>(onRoot, XCB_ATOM_WINDOW);
    if (rootChild.empty()) {
        return false;
    }
    // The root's property outlives the manager, but the child window it names does not. A live
    // child names itself in the same property; a destroyed one gives no reply, and an id since
    // reused for another window fails the comparison.
    const auto onChild = Property(connection, rootChild.front(), check, XCB_ATOM_WINDOW, 1);
    const auto childItself = Values<xcb_window_t>(onChild, XCB_ATOM_WINDOW);
    return !childItself.empty() && childItself.front() == rootChild.front();
}

// Reads at most 4096 atoms. A manager without the list supports nothing as far as callers can
// tell.
bool ManagerSupports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom) {
    const auto supported =
        Property(connection, root, InternAtom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    const auto atoms = Values<xcb_atom_t>(supported, XCB_ATOM_ATOM);
    return std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

void SendRequest(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                 xcb_atom_t request) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    // Goes to the root window under the substructure masks, since that is where a window manager
    // listens; the message's window field says which client it concerns.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

// _NET_FRAME_EXTENTS as the window's own pixels, if the manager has set it.
std::optional<QMargins> ReadFrameExtents(xcb_connection_t* connection, xcb_window_t id,
                                         xcb_atom_t extents, qreal ratio) {
    const auto reply = Property(connection, id, extents, XCB_ATOM_CARDINAL, 4);
    const auto values = Values<std::uint32_t>(reply, XCB_ATOM_CARDINAL);
    if (values.size() != 4) {
        return std::nullopt;
    }
    // Device pixels, in the order left, right, top, bottom.
    const auto logical = [ratio](std::uint32_t pixels) {
        return static_cast<int>(std::lround(pixels / ratio));
    };
    // QMargins takes left, top, right, bottom, hence the swapped middle indices. At a ratio of 1.5
    // the values 6, 6, 45, 6 become left 4, top 30, right 4, bottom 4.
    return QMargins(logical(values[0]), logical(values[2]), logical(values[1]), logical(values[3]));
}

// Sees _NET_FRAME_EXTENTS change on the windows it watches among the events
// Qt's reader takes from the connection (Qt selects property changes on every
// window it creates), and hands each its frame once.
class FrameWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    FrameWatch(QCoreApplication& application, xcb_connection_t* connection)
        : QObject(&application),
          connection(connection),
          extents(InternAtom(connection, "_NET_FRAME_EXTENTS")) {
        application.installNativeEventFilter(this);
    }

    static FrameWatch& Of(QCoreApplication& application, xcb_connection_t* connection) {
        // A QPointer because the application owns the watch: it turns null when the application is
        // destroyed, and the next call then makes a new watch.
        static QPointer<FrameWatch> watch;
        if (watch.isNull()) {
            watch = new FrameWatch(application, connection);
        }
        return *watch;
    }

    void Add(QWidget& window, std::function<void(const QMargins&)> framed) {
        // Drops entries whose widgets were destroyed before they were framed, so they do not pile
        // up.
        std::erase_if(watched, [](const Watched& entry) { return entry.window.isNull(); });
        watched.push_back({static_cast<xcb_window_t>(window.winId()), QPointer<QWidget>(&window),
                           std::move(framed)});
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit only marks events sent by another client, so it is masked off before
        // comparing.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
            return false;
        }
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        // Deleting the property also raises this event, but leaves no extents to read.
        if (change->atom != extents || change->state != XCB_PROPERTY_NEW_VALUE) {
            return false;
        }
        const auto found = std::find_if(watched.begin(), watched.end(), [change](const Watched& w) {
            return w.id == change->window;
        });
        if (found == watched.end()) {
            return false;
        }
        // Taken out of the list before the callback runs: the callback may itself call OnceFramed,
        // which changes the vector and would invalidate the iterator.
        const Watched entry = std::move(*found);
        watched.erase(found);
        if (entry.window.isNull()) {
            return false;
        }
        // The event names the property but does not carry its value, so the value is fetched here.
        const auto frame =
            ReadFrameExtents(connection, entry.id, extents, entry.window->devicePixelRatioF());
        if (frame) {
            entry.framed(*frame);
        }
        // False on every path, so Qt still handles the event itself.
        return false;
    }

private:
    struct Watched {
        xcb_window_t id;
        QPointer<QWidget> window;
        std::function<void(const QMargins&)> framed;
    };

    xcb_connection_t* connection;
    xcb_atom_t extents;
    std::vector<Watched> watched;
};

}  // namespace

std::optional<QMargins> AskFrameExtents(QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) {
        return std::nullopt;
    }
    const xcb_window_t root = RootWindow(connection);
    const xcb_atom_t request = InternAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    // Checked before the native handle is created, so a manager that could not answer costs
    // neither a handle nor the wait.
    if (root == XCB_WINDOW_NONE || request == XCB_ATOM_NONE || !ManagerRunning(connection, root) ||
        !ManagerSupports(connection, root, request)) {
        return std::nullopt;
    }

    // The manager decides the frame from the window's own properties (its
    // type, the Motif hints), which Qt sets as it creates the window.
    const auto id = static_cast<xcb_window_t>(window.winId());
    SendRequest(connection, root, id, request);

    // Asked again on Qt's own connection rather than awaited as an event:
    // Qt's event reader takes every event that connection receives.
    const xcb_atom_t extents = InternAtom(connection, "_NET_FRAME_EXTENTS");
    const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
    for (;;) {
        if (const auto frame =
                ReadFrameExtents(connection, id, extents, window.devicePixelRatioF())) {
            return frame;
        }
        // Tested after the read, so the property is read at least once, and once more after the
        // last sleep. The calling thread is blocked meanwhile.
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(kAskAgainAfter);
    }
}

// When this is true, AskFrameExtents returns nothing without waiting, because the request it needs
// is not listed.
bool FramedOnlyOnceMapped() {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) {
        return false;
    }
    const xcb_window_t root = RootWindow(connection);
    return root != XCB_WINDOW_NONE && ManagerRunning(connection, root) &&
           ManagerSupports(connection, root, InternAtom(connection, "_NET_FRAME_EXTENTS")) &&
           !ManagerSupports(connection, root, InternAtom(connection, "_NET_REQUEST_FRAME_EXTENTS"));
}

// The callback runs later, from Qt's event dispatch, and not within this call. Extents already set
// are not reported; only the next change is.
void OnceFramed(QWidget& window, std::function<void(const QMargins&)> framed) {
    xcb_connection_t* connection = X11Connection();
    QCoreApplication* application = QCoreApplication::instance();
    if (connection == nullptr || application == nullptr) {
        return;
    }
    FrameWatch::Of(*application, connection).Add(window, std::move(framed));
}

}  // namespace huewright
