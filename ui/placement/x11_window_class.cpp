/*
 * Sets WM_CLASS through an event filter on the application object: a surface-created event
 * reaching a QWindow leads to one property write over the toolkit's xcb connection. Windows whose
 * surface exists before the filter is installed are not revisited.
 */
#include "x11_window_class.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPlatformSurfaceEvent>
#include <QString>
#include <QWindow>

#include <xcb/xcb.h>

#include "ui/xcb/toolkit_x11_display.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace huewright {
namespace {

// Sees each native window as Qt creates it, whichever widget it belongs to,
// and before Qt maps it.
class WindowClassFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The same event type also announces a surface about to be destroyed, hence the second
        // test.
        if (event->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceCreated) {
            if (auto* window = qobject_cast<QWindow*>(watched)) {
                NameWindow(*window);
            }
        }
        // False lets the event travel on to its window.
        return false;
    }

private:
    static void NameWindow(const QWindow& window) {
        xcb_connection_t* connection = ToolkitX11Connection();
        if (connection == nullptr) {
            return;
        }
        // Instance and class, each ended by a NUL byte.
        constexpr std::string_view name(kDesktopFileName, sizeof kDesktopFileName);
        std::string value;
        // The view's length comes from sizeof, which counts the closing NUL: 24 bytes, so 48 here.
        // Built from the pointer alone, it would drop both terminators.
        value.append(name).append(name);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                            static_cast<xcb_window_t>(window.winId()), XCB_ATOM_WM_CLASS,
                            XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(value.size()),
                            value.data());
    }
};

}  // namespace

void InstallX11WindowClass(QCoreApplication& application) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        return;
    }
    // The application, as parent, deletes the filter.
    application.installEventFilter(new WindowClassFilter(&application));
}

}  // namespace huewright
