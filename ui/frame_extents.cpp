#include "frame_extents.h"

#include "xcb_reply.h"

#include <QGuiApplication>
#include <QString>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>
#include <thread>

namespace huewright {
namespace {

using namespace std::chrono_literals;

// Window managers answer within a few milliseconds; one that has not after
// this long is not waited for, and the window is placed by its client size.
constexpr auto kAnswerWait = 250ms;
constexpr auto kAskAgainAfter = 1ms;

XcbReply<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                            xcb_atom_t property, xcb_atom_t type,
                                            std::uint32_t longs) {
    return XcbReply<xcb_get_property_reply_t>(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, longs), nullptr));
}

// The 32-bit values of a property of the given type, or none.
template <typename Value>
std::span<const Value> Values(const XcbReply<xcb_get_property_reply_t>& reply, xcb_atom_t type) {
    if (!reply || reply->type != type || reply->format != 32)
        return {};
    return {static_cast<const Value*>(xcb_get_property_value(reply.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / 4};
}

// A window manager that is running now, not one that left its root window
// properties behind, and that lists the request among what it supports.
bool ManagerTakesRequest(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t request) {
    const xcb_atom_t check = InternAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    const auto onRoot = Property(connection, root, check, XCB_ATOM_WINDOW, 1);
    const auto rootChild = Values<xcb_window_t>(onRoot, XCB_ATOM_WINDOW);
    if (rootChild.empty())
        return false;
    const auto onChild = Property(connection, rootChild.front(), check, XCB_ATOM_WINDOW, 1);
    const auto childItself = Values<xcb_window_t>(onChild, XCB_ATOM_WINDOW);
    if (childItself.empty() || childItself.front() != rootChild.front())
        return false;
    const auto supported =
        Property(connection, root, InternAtom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    const auto atoms = Values<xcb_atom_t>(supported, XCB_ATOM_ATOM);
    return std::find(atoms.begin(), atoms.end(), request) != atoms.end();
}

void SendRequest(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                 xcb_atom_t request) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

}  // namespace

std::optional<QMargins> AskFrameExtents(QWidget& window) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        return std::nullopt;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr)
        return std::nullopt;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr)
        return std::nullopt;
    const xcb_atom_t request = InternAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || !ManagerTakesRequest(connection, screen->root, request))
        return std::nullopt;

    // The manager decides the frame from the window's own properties (its
    // type, the Motif hints), which Qt sets as it creates the window.
    const auto id = static_cast<xcb_window_t>(window.winId());
    SendRequest(connection, screen->root, id, request);

    // Asked again on Qt's own connection rather than awaited as an event:
    // Qt's event reader takes every event that connection receives.
    const xcb_atom_t extents = InternAtom(connection, "_NET_FRAME_EXTENTS");
    const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
    for (;;) {
        const auto reply = Property(connection, id, extents, XCB_ATOM_CARDINAL, 4);
        const auto values = Values<std::uint32_t>(reply, XCB_ATOM_CARDINAL);
        if (values.size() == 4) {
            // Device pixels, in the order left, right, top, bottom.
            const qreal ratio = window.devicePixelRatioF();
            const auto logical = [ratio](std::uint32_t pixels) {
                return static_cast<int>(std::lround(pixels / ratio));
            };
            return QMargins(logical(values[0]), logical(values[2]), logical(values[1]),
                            logical(values[3]));
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(kAskAgainAfter);
    }
}

}  // namespace huewright
