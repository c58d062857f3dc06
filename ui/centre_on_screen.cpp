#include "centre_on_screen.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <optional>

#include "frame_extents.h"
#include "twips.h"

namespace huewright {

void CentreOnScreen(QWidget& window) {
    const QScreen* screen =
        window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    // A shown window's frame is known to Qt; one not yet shown has none yet.
    const std::optional<QMargins> frame =
        window.isVisible() ? std::nullopt : AskFrameExtents(window);
    const QRect client = window.geometry();
    const QRect outer = frame ? client.marginsAdded(*frame) : window.frameGeometry();

    const QRect screenArea = screen->geometry();
    const double left = PixelsToTwips(screenArea.width(), &window) / 2.0 -
                        PixelsToTwips(outer.width(), &window) / 2.0;
    const double top = PixelsToTwips(screenArea.height(), &window) / 2.0 -
                       PixelsToTwips(outer.height(), &window) / 2.0;
    const QRect available = screen->availableGeometry();
    const int frameLeft = std::max(screenArea.x() + TwipsToPixels(left, &window), available.x());
    const int frameTop = std::max(screenArea.y() + TwipsToPixels(top, &window), available.y());

    if (frame) {
        // The client area's place, which the window manager keeps as it is
        // (static gravity) and frames from outside.
        window.setGeometry(
            QRect(QPoint(frameLeft + frame->left(), frameTop + frame->top()), client.size()));
    } else {
        window.move(frameLeft, frameTop);
    }
}

}  // namespace huewright
