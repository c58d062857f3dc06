#include "centre_on_screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <optional>

#include "frame_extents.h"
#include "twips.h"

namespace huewright {

namespace {

using namespace std::chrono_literals;

// A manager that frames windows only once it maps them and has not framed
// this one by then is not waited for any longer.
constexpr auto kFrameWait = 1s;

QScreen* ScreenFor(const QWidget& window) {
    const QWidget* owner =
        window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
    if (owner != nullptr && owner->isVisible()) {
        QScreen* screen = QGuiApplication::screenAt(owner->frameGeometry().center());
        return screen != nullptr ? screen : owner->screen();
    }
    // Before a window is first shown, Qt gives it the screen at its default
    // position, 0,0, whichever monitor the user is at.
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

// Puts the outer frame, the client area widened by `frame`, in the middle of
// the monitor, keeping its top-left corner within the monitor's available
// area. The client area is what is placed: with the frame known, its place
// is exact whatever the window manager's gravity, and Qt then asks for
// static gravity, under which the manager frames it from outside as it is.
void Place(QWidget& window, const QScreen& screen, const QMargins& frame) {
    const QRect client = window.geometry();
    const QRect outer = client.marginsAdded(frame);

    const QRect screenArea = screen.geometry();
    const double left = PixelsToTwips(screenArea.width(), &window) / 2.0 -
                        PixelsToTwips(outer.width(), &window) / 2.0;
    const double top = PixelsToTwips(screenArea.height(), &window) / 2.0 -
                       PixelsToTwips(outer.height(), &window) / 2.0;
    const QRect available = screen.availableGeometry();
    const int frameLeft = std::max(screenArea.x() + TwipsToPixels(left, &window), available.x());
    const int frameTop = std::max(screenArea.y() + TwipsToPixels(top, &window), available.y());
    window.setGeometry(
        QRect(QPoint(frameLeft + frame.left(), frameTop + frame.top()), client.size()));
}

}  // namespace

void CentreOnScreen(QWidget& window) {
    QScreen* screen = ScreenFor(window);
    if (screen == nullptr) {
        return;
    }
    // Its DPI and device pixel ratio are the ones the window will have there.
    if (window.screen() != screen) {
        window.setScreen(screen);
    }
    if (window.isVisible()) {
        const QRect client = window.geometry();
        const QRect outer = window.frameGeometry();
        Place(window, *screen,
              QMargins(client.left() - outer.left(), client.top() - outer.top(),
                       outer.right() - client.right(), outer.bottom() - client.bottom()));
        return;
    }
    if (const std::optional<QMargins> frame = AskFrameExtents(window)) {
        Place(window, *screen, *frame);
        return;
    }
    Place(window, *screen, QMargins());
    if (!FramedOnlyOnceMapped()) {
        return;
    }
    // The frame is known only once the manager has mapped the window, and it
    // is placed again from it then, before Qt paints it. Transparent until
    // then, so that a compositing manager shows it only where it stays.
    window.setWindowOpacity(0.0);
    const QPointer<QScreen> target(screen);
    const auto reveal = [&window] { window.setWindowOpacity(1.0); };
    OnceFramed(window, [&window, target, reveal](const QMargins& frame) {
        if (!target.isNull()) {
            Place(window, *target, frame);
        }
        reveal();
    });
    QTimer::singleShot(kFrameWait, &window, reveal);
}

}  // namespace huewright
