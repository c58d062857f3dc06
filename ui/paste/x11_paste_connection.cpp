/*
 * Keeps one xcb connection in a function-local static, which Open fills or replaces and Get lends
 * out; callers must not disconnect it.
 */
#include "x11_paste_connection.h"

#include <xcb/xcb.h>

#include <memory>

#include "ui/xcb/toolkit_x11_display.h"

namespace huewright {
namespace {

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

std::unique_ptr<xcb_connection_t, Disconnect>& Kept() {
    static std::unique_ptr<xcb_connection_t, Disconnect> connection;
    return connection;
}

// xcb_connect returns an object even when it fails, so a non-null pointer alone proves nothing.
bool Usable(xcb_connection_t* connection) {
    return connection != nullptr && xcb_connection_has_error(connection) == 0;
}

}  // namespace

void X11PasteConnection::Open() {
    if (Usable(Kept().get()) || ToolkitX11Connection() == nullptr) {
        return;
    }
    // Disconnects a failed predecessor, so a pointer from an earlier Get may dangle after this.
    Kept().reset(xcb_connect(ToolkitX11Display(), nullptr));
}

xcb_connection_t* X11PasteConnection::Get() {
    Open();
    return Usable(Kept().get()) ? Kept().get() : nullptr;
}

}  // namespace huewright
