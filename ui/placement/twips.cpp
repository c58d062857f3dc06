/*
 * Converts between twips and pixels, with every conversion going through PixelsPerTwip; a null
 * widget means the primary screen, and no screen at all means 96 DPI.
 */
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace huewright {

double PixelsPerTwip(const QWidget* widget) {
    const QScreen* screen = widget != nullptr ? widget->screen() : QGuiApplication::primaryScreen();
    const double dpi = screen != nullptr ? screen->logicalDotsPerInch() : 96.0;
    return dpi / 1440.0;
}

int TwipsToPixels(double twips, const QWidget* widget) {
    return static_cast<int>(std::lround(twips * PixelsPerTwip(widget)));
}

double PixelsToTwips(int pixels, const QWidget* widget) { return pixels / PixelsPerTwip(widget); }

QRect TwipsRect(int left, int top, int width, int height, const QWidget* widget) {
    const int x = TwipsToPixels(left, widget);
    const int y = TwipsToPixels(top, widget);
    // At 96 DPI, left 10 and width 25 give edges at 1 and 2, so a width of 1, though 25 twips
    // alone round to 2.
    return {x, y, TwipsToPixels(left + width, widget) - x, TwipsToPixels(top + height, widget) - y};
}

}  // namespace huewright
