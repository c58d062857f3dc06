#pragma once

#include <QRect>

class QWidget;

namespace huewright {

// Layouts are given in twips, 1/1440 inch. They are converted at run time
// through the screen's logical DPI, so that 15 twips make a pixel at 96 DPI
// and the layout keeps its proportions at any other.
double PixelsPerTwip(const QWidget* widget);

int TwipsToPixels(double twips, const QWidget* widget);
double PixelsToTwips(int pixels, const QWidget* widget);

// Converts the two edges rather than the size, so that controls given as
// meeting edge to edge still meet after rounding.
QRect TwipsRect(int left, int top, int width, int height, const QWidget* widget);

}  // namespace huewright
