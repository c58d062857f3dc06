#include "centre_on_screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

#include "twips.h"

namespace huewright {

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen() != nullptr ? window.screen()
                                                       : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect screenArea = screen->geometry();
    const QRect outer = window.frameGeometry();
    const double left = PixelsToTwips(screenArea.width(), &window) / 2.0 -
                        PixelsToTwips(outer.width(), &window) / 2.0;
    const double top = PixelsToTwips(screenArea.height(), &window) / 2.0 -
                       PixelsToTwips(outer.height(), &window) / 2.0;
    window.move(screenArea.x() + TwipsToPixels(left, &window),
                screenArea.y() + TwipsToPixels(top, &window));
}

}  // namespace huewright
