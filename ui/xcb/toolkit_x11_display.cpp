#include "toolkit_x11_display.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>

// Last, for its macros (None, Status, Bool) clash with names in Qt's headers.
// Only the DisplayString macro is used, which reads the Display structure, so
// the program does not link libX11 itself.
#include <X11/Xlib.h>

namespace huewright {

xcb_connection_t* ToolkitX11Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

const char* ToolkitX11Display() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr && x11->display() != nullptr ? DisplayString(x11->display()) : nullptr;
}

}  // namespace huewright
