#include "x11_paste_connection.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>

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

// Qt 6.4's offscreen platform answers for the X11 interface too, with no
// connection.
bool ToolkitOnX11() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr && x11->connection() != nullptr;
}

bool Usable(xcb_connection_t* connection) {
    return connection != nullptr && xcb_connection_has_error(connection) == 0;
}

}  // namespace

void X11PasteConnection::Open() {
    if (Usable(Kept().get()) || !ToolkitOnX11()) {
        return;
    }
    Kept().reset(xcb_connect(ToolkitX11Display(), nullptr));
}

xcb_connection_t* X11PasteConnection::Get() {
    Open();
    return Usable(Kept().get()) ? Kept().get() : nullptr;
}

}  // namespace huewright
