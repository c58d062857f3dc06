#include "modal_focus.h"

#include "ui/xcb/toolkit_x11_display.h"
#include "ui/xcb/xcb_reply.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QString>
#include <QTimer>

#include <xcb/xcb.h>

#include <chrono>

namespace huewright {
namespace {

bool HoldsInputFocus(xcb_connection_t* connection, xcb_window_t window) {
    const XcbReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return focus && focus->focus == window;
}

void TakeInputFocus(QWidget& window) {
    xcb_connection_t* connection = ToolkitX11Connection();
    if (connection == nullptr) {
        return;
    }
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT,
                        static_cast<xcb_window_t>(window.winId()), XCB_CURRENT_TIME);
    xcb_flush(connection);
}

// Weston 10's kiosk shell gives the keyboard to no window when a transient
// window closes, and offers no xdg-activation, through which Qt 6.4 would
// ask for it; it gives the keyboard to each window it maps. A window that has
// not had the keyboard back within this long of the modal window closing is
// mapped again. Compositors that give it back do so at once.
constexpr auto kKeyboardBackWait = std::chrono::milliseconds(300);

void MapAgainUnlessFocused(QWidget& window) {
    QTimer::singleShot(kKeyboardBackWait, &window, [&window] {
        // No window of the program's has the keyboard: none took it since.
        if (window.isVisible() && QGuiApplication::focusWindow() == nullptr) {
            window.hide();
            window.show();
        }
    });
}

}  // namespace

// Sees the modal window mapped, a press of a mouse button in the blocked
// owner, or the owner given the input focus, among the X events Qt reads (Qt
// drops the press itself, the owner being blocked), and then gives the input
// focus to the modal window wherever the owner has kept it.
class ModalFocus::ClickWatch final : public QAbstractNativeEventFilter {
public:
    ClickWatch(QWidget& modal, QWidget& owner)
        : modal(&modal),
          modalId(static_cast<xcb_window_t>(modal.winId())),
          ownerId(static_cast<xcb_window_t>(owner.window()->winId())) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~ClickWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    ClickWatch(const ClickWatch&) = delete;
    ClickWatch& operator=(const ClickWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t" || modal.isNull()) {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY:
            if (reinterpret_cast<const xcb_map_notify_event_t*>(event)->window != modalId) {
                return false;
            }
            break;
        case XCB_BUTTON_PRESS:
            if (reinterpret_cast<const xcb_button_press_event_t*>(event)->event != ownerId) {
                return false;
            }
            break;
        case XCB_FOCUS_IN:
            if (reinterpret_cast<const xcb_focus_in_event_t*>(event)->event != ownerId) {
                return false;
            }
            break;
        default:
            return false;
        }
        // Queued, after Qt's own relay of the focus, which the manager may
        // have refused. The modal window takes the input focus itself: with
        // another of the program's windows holding it, the client may move it
        // among its own windows (the ICCCM's locally active model), and KWin,
        // which refuses Qt's request, does not undo it.
        QMetaObject::invokeMethod(
            modal,
            [modal = modal, owner = ownerId] {
                xcb_connection_t* connection = ToolkitX11Connection();
                if (modal.isNull() || !modal->isVisible() || connection == nullptr ||
                    !HoldsInputFocus(connection, owner)) {
                    return;
                }
                if (modal->isMinimized()) {
                    modal->showNormal();
                }
                modal->raise();
                TakeInputFocus(*modal);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<QWidget> modal;
    xcb_window_t modalId;
    xcb_window_t ownerId;
};

ModalFocus::ModalFocus(QWidget& modal, QWidget* owner)
    : owner(owner), focus(owner != nullptr ? owner->window()->focusWidget() : nullptr) {
    if (owner != nullptr && QGuiApplication::platformName() == QStringLiteral("xcb")) {
        clicks = std::make_unique<ClickWatch>(modal, *owner);
    }
}

ModalFocus::~ModalFocus() {
    clicks.reset();
    if (owner.isNull() || !owner->window()->isVisible()) {
        return;
    }
    // A manager or compositor that gives the keyboard to no window when a
    // transient one closes (Weston's kiosk shell) is asked to give it to the
    // owner; elsewhere the owner is active already and this changes nothing.
    QWidget& window = *owner->window();
    if (!window.isActiveWindow()) {
        window.activateWindow();
        if (QGuiApplication::platformName() == QStringLiteral("wayland")) {
            MapAgainUnlessFocused(window);
        }
    }
    if (!focus.isNull() && focus->window() == &window) {
        focus->setFocus(Qt::ActiveWindowFocusReason);
    }
}

}  // namespace huewright
