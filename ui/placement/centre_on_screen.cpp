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
#include <memory>
#include <optional>

#include "frame_extents.h"
#include "twips.h"

namespace huewright {

namespace {

using namespace std::chrono_literals;

// A manager that frames windows only once it maps them and has not framed
// this one by then is not waited for any longer.
constexpr auto kFrameWait = 1s;
// The window is placed again as its manager frames and places it, but no more
// often than this, so that it never fights a manager that keeps it elsewhere
// (a tiling one).
constexpr int kMostPlacingsAgain = 3;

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
QRect Placed(const QWidget& window, const QScreen& screen, const QMargins& frame) {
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
    return {QPoint(frameLeft + frame.left(), frameTop + frame.top()), client.size()};
}

void Place(QWidget& window, const QScreen& screen, const QMargins& frame) {
    window.setGeometry(Placed(window, screen, frame));
}

// The frame round a shown window, as Qt reads it: from _NET_FRAME_EXTENTS
// where the manager publishes them, from the window's ancestors otherwise.
QMargins FrameOf(const QWidget& window) {
    const QRect client = window.geometry();
    const QRect outer = window.frameGeometry();
    return {client.left() - outer.left(), client.top() - outer.top(),
            outer.right() - client.right(), outer.bottom() - client.bottom()};
}

// Places the window again each time its manager frames it anew or moves it
// from where it was put: under a manager that names the frame only once it
// maps the window (KWin, awesome, fluxbox), one that publishes none (twm,
// i3), or one that puts new windows where it likes (awesome's rule of no
// overlap would move the About window off the main window).
void PlaceAgainAsManaged(QWidget& window, QScreen& screen, bool transparent) {
    struct Placing {
        QPointer<QScreen> screen;
        int again = 0;
        bool transparent;
    };
    auto placing = std::make_shared<Placing>(Placing{&screen, 0, transparent});
    const auto reveal = [&window, placing] {
        if (placing->transparent) {
            placing->transparent = false;
            window.setWindowOpacity(1.0);
        }
    };
    if (transparent) {
        // Transparent until the frame is known, so that a compositing
        // manager shows the window only where it stays.
        window.setWindowOpacity(0.0);
        QTimer::singleShot(kFrameWait, &window, reveal);
    }
    WatchManagerSteps(window, [&window, placing, reveal](ManagerStep step) {
        if (placing->screen.isNull() || !window.isVisible()) {
            return;
        }
        const QMargins frame =
            CurrentFrame(window, placing->screen->devicePixelRatio()).value_or(QMargins());
        // Until the manager has framed it, what Qt reports is the client
        // area alone, which says nothing of where the frame will be.
        if (!frame.isNull()) {
            const QRect wanted = Placed(window, *placing->screen, frame);
            if (wanted.topLeft() != window.geometry().topLeft() &&
                placing->again < kMostPlacingsAgain) {
                ++placing->again;
                window.setGeometry(wanted);
            }
        }
        if (step == ManagerStep::Framed && !frame.isNull()) {
            reveal();
        }
    });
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
        Place(window, *screen, FrameOf(window));
        return;
    }
    const std::optional<QMargins> frame = AskFrameExtents(window, screen->devicePixelRatio());
    Place(window, *screen, frame.value_or(QMargins()));
    PlaceAgainAsManaged(window, *screen, !frame && FrameExtentsToCome());
}

}  // namespace huewright
