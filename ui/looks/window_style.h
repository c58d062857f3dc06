#pragma once

#include <QProxyStyle>

namespace huewright {

// The style both windows are drawn in: Fusion, whatever style the desktop
// names, so that no theme's own drawing meets the windows' fixed colours.
// It draws a frame's caption in the frame's top edge, the line broken behind
// it, where Fusion puts the caption above the frame; and it gives tooltips
// the windows' palette. The desktop's font still reaches tooltips.
class WindowStyle final : public QProxyStyle {
    Q_OBJECT

public:
    WindowStyle();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;

    using QProxyStyle::polish;
    void polish(QWidget* widget) override;
};

// Makes WindowStyle the application's style, unless it is already. Both
// windows call it, and the program before building any.
void UseWindowStyle();

}  // namespace huewright
