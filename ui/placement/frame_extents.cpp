#include "frame_extents.h"

#include "ui/xcb/toolkit_x11_display.h"
#include "ui/xcb/xcb_reply.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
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

// Window managers that answer do so within a few milliseconds (openbox 2.5,
// xfwm4 1.2, mutter 5.8 measured on an idle machine); one that has not after
// this long is not waited for: the window is placed by its client size, and
// placed again once the manager has framed it. fluxbox 1.3, which had not
// answered within 250 ms, costs the program's start no more than this.
constexpr auto kAnswerWait = 50ms;
constexpr auto kAskAgainAfter = 1ms;
// How long after a window is first mapped its manager is still taken to be
// framing and placing it.
constexpr auto kSettleAfterMapping = 1s;

xcb_connection_t* X11Connection() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        return nullptr;
    }
    return ToolkitX11Connection();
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

// The frame as the window's ancestor just below the root window, its border
// included, in the window's own pixels; none while the window has no
// ancestor but the root window.
std::optional<QMargins> FrameFromAncestors(xcb_connection_t* connection, xcb_window_t id,
                                           qreal ratio) {
    xcb_window_t frame = id;
    for (;;) {
        const XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr));
        if (!tree) {
            return std::nullopt;
        }
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) {
            break;
        }
        frame = tree->parent;
    }
    if (frame == id) {
        return std::nullopt;
    }
    const XcbReply<xcb_get_geometry_reply_t> outer(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, frame), nullptr));
    const XcbReply<xcb_get_geometry_reply_t> client(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    if (!outer || !client) {
        return std::nullopt;
    }
    const XcbReply<xcb_translate_coordinates_reply_t> at(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, outer->root, 0, 0), nullptr));
    if (!at) {
        return std::nullopt;
    }
    // The root window's coordinates of the frame's outer edge (a window's
    // position is that of its border's corner) and of the client area.
    const int left = at->dst_x - outer->x;
    const int top = at->dst_y - outer->y;
    const int right =
        outer->x + outer->width + 2 * outer->border_width - (at->dst_x + client->width);
    const int bottom =
        outer->y + outer->height + 2 * outer->border_width - (at->dst_y + client->height);
    const auto logical = [ratio](int pixels) {
        return static_cast<int>(std::lround(pixels / ratio));
    };
    return QMargins(logical(left), logical(top), logical(right), logical(bottom));
}

// Sees what window managers do to the windows it watches among the events
// Qt's reader takes from the connection (Qt selects structure and property
// changes on every window it creates).
class StepWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    StepWatch(QCoreApplication& application, xcb_connection_t* connection)
        : QObject(&application), extents(InternAtom(connection, "_NET_FRAME_EXTENTS")) {
        application.installNativeEventFilter(this);
    }

    static StepWatch& Of(QCoreApplication& application, xcb_connection_t* connection) {
        static QPointer<StepWatch> watch;
        if (watch.isNull()) {
            watch = new StepWatch(application, connection);
        }
        return *watch;
    }

    void Add(QWidget& window, std::function<void(ManagerStep)> step) {
        std::erase_if(watched, [](const Watched& entry) { return entry.window.isNull(); });
        watched.push_back({static_cast<xcb_window_t>(window.winId()), QPointer<QWidget>(&window),
                           std::move(step), false});
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t" || watched.empty()) {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        xcb_window_t id = XCB_WINDOW_NONE;
        ManagerStep step = ManagerStep::Moved;
        bool mapped = false;
        switch (event->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (change->atom != extents || change->state != XCB_PROPERTY_NEW_VALUE) {
                return false;
            }
            id = change->window;
            step = ManagerStep::Framed;
            break;
        }
        case XCB_REPARENT_NOTIFY:
            id = reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window;
            step = ManagerStep::Framed;
            break;
        case XCB_CONFIGURE_NOTIFY:
            id = reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window;
            break;
        case XCB_MAP_NOTIFY:
            id = reinterpret_cast<const xcb_map_notify_event_t*>(event)->window;
            mapped = true;
            break;
        default:
            return false;
        }
        const auto found = std::find_if(watched.begin(), watched.end(),
                                        [id](const Watched& w) { return w.id == id; });
        if (found == watched.end() || found->window.isNull()) {
            return false;
        }
        if (mapped) {
            if (!found->mapped) {
                found->mapped = true;
                QTimer::singleShot(kSettleAfterMapping, this, [this, id] {
                    std::erase_if(watched, [id](const Watched& w) { return w.id == id; });
                });
            }
            return false;
        }
        // Queued, so that it runs once Qt has handled the event itself.
        QMetaObject::invokeMethod(
            found->window, [call = found->step, step] { call(step); }, Qt::QueuedConnection);
        return false;
    }

private:
    struct Watched {
        xcb_window_t id;
        QPointer<QWidget> window;
        std::function<void(ManagerStep)> step;
        bool mapped;
    };

    xcb_atom_t extents;
    std::vector<Watched> watched;
};

}  // namespace

std::optional<QMargins> AskFrameExtents(QWidget& window, qreal devicePixelRatio) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) {
        return std::nullopt;
    }
    const xcb_window_t root = RootWindow(connection);
    const xcb_atom_t request = InternAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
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
        if (const auto frame = ReadFrameExtents(connection, id, extents, devicePixelRatio)) {
            return frame;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(kAskAgainAfter);
    }
}

bool FrameExtentsToCome() {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) {
        return false;
    }
    const xcb_window_t root = RootWindow(connection);
    return root != XCB_WINDOW_NONE && ManagerRunning(connection, root) &&
           ManagerSupports(connection, root, InternAtom(connection, "_NET_FRAME_EXTENTS"));
}

std::optional<QMargins> CurrentFrame(QWidget& window, qreal devicePixelRatio) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) {
        return std::nullopt;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (FrameExtentsToCome()) {
        return ReadFrameExtents(connection, id, InternAtom(connection, "_NET_FRAME_EXTENTS"),
                                devicePixelRatio);
    }
    return FrameFromAncestors(connection, id, devicePixelRatio);
}

void WatchManagerSteps(QWidget& window, std::function<void(ManagerStep)> step) {
    xcb_connection_t* connection = X11Connection();
    QCoreApplication* application = QCoreApplication::instance();
    if (connection == nullptr || application == nullptr) {
        return;
    }
    StepWatch::Of(*application, connection).Add(window, std::move(step));
}

}  // namespace huewright
