#include "window_style.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QStyleOptionGroupBox>
#include <QWidget>

#include <algorithm>

#include "ui/placement/twips.h"
#include "window_palette.h"

namespace huewright {

namespace {

// The caption starts where the frame's controls do, 120 twips in.
constexpr int kCaptionIndentTwips = 120;

struct FrameGeometry {
    QRect frame;    // the etched rectangle, its top edge through the caption
    QRect caption;  // where the caption's text is drawn
    QRect gap;      // the stretch of the top edge left out
};

FrameGeometry MeasureFrame(const QStyleOptionGroupBox& box, const QWidget* widget) {
    const QFontMetrics& metrics = box.fontMetrics;
    const int captionHeight = metrics.height();
    // The line runs through the middle of the capitals, where the eye puts
    // the caption's middle: the pixel row that holds it.
    const int lineY = std::clamp(static_cast<int>(metrics.ascent() - metrics.capHeight() / 2.0), 0,
                                 captionHeight);
    FrameGeometry geometry;
    geometry.frame = box.rect.adjusted(0, lineY, 0, 0);
    if (box.text.isEmpty()) {
        return geometry;
    }
    const int indent = widget != nullptr ? TwipsToPixels(kCaptionIndentTwips, widget) : 8;
    const QSize textSize(metrics.size(Qt::TextShowMnemonic, box.text).width(), captionHeight);
    const QRect room = box.rect.adjusted(indent, 0, -indent, 0);
    geometry.caption =
        QStyle::alignedRect(box.direction, box.textAlignment | Qt::AlignTop, textSize, room)
            .intersected(box.rect);
    // A little of the line on either side goes too, so that the text does not
    // touch it.
    const int margin = std::max(2, metrics.averageCharWidth() / 2);
    geometry.gap = geometry.caption.adjusted(-margin, 0, margin, 0);
    return geometry;
}

}  // namespace

WindowStyle::WindowStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

void WindowStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || box == nullptr) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const FrameGeometry geometry = MeasureFrame(*box, widget);
    if (box->subControls & SC_GroupBoxFrame) {
        QStyleOptionFrame frame;
        frame.QStyleOption::operator=(*box);
        frame.features = box->features;
        frame.lineWidth = box->lineWidth;
        frame.midLineWidth = box->midLineWidth;
        frame.rect = geometry.frame;
        painter->save();
        painter->setClipRegion(QRegion(box->rect).subtracted(geometry.gap));
        proxy()->drawPrimitive(PE_FrameGroupBox, &frame, painter, widget);
        painter->restore();
    }
    if ((box->subControls & SC_GroupBoxLabel) && !box->text.isEmpty()) {
        // A caption colour of the frame's own comes as the option's text colour.
        const bool ownColour = box->textColor.isValid();
        if (ownColour) {
            painter->save();
            painter->setPen(box->textColor);
        }
        proxy()->drawItemText(painter, geometry.caption,
                              Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignTop, box->palette,
                              box->state & State_Enabled, box->text,
                              ownColour ? QPalette::NoRole : QPalette::WindowText);
        if (ownColour) {
            painter->restore();
        }
    }
}

void WindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    if (element != PE_FrameGroupBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // An etched line, dark with light below and right of it, as the windows'
    // layout was drawn for.
    const QRect& rect = option->rect;
    qDrawShadeRect(painter, rect.x(), rect.y(), rect.width(), rect.height(), option->palette, true,
                   1, 0);
}

QRect WindowStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                  SubControl subControl, const QWidget* widget) const {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || box == nullptr) {
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
    const FrameGeometry geometry = MeasureFrame(*box, widget);
    switch (subControl) {
    case SC_GroupBoxFrame:
        return geometry.frame;
    case SC_GroupBoxLabel:
        return geometry.caption;
    case SC_GroupBoxContents: {
        const QRect frame = geometry.frame.adjusted(2, 2, -2, -2);
        return frame.adjusted(0, std::max(0, geometry.caption.bottom() + 1 - frame.top()), 0, 0);
    }
    default:
        return {};
    }
}

void WindowStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    // Tooltips are windows of their own and inherit no window's palette; the
    // one each is made with is the theme's.
    if (widget->inherits("QTipLabel")) {
        widget->setPalette(WindowPalette());
    }
}

void UseWindowStyle() {
    // Asking the application for its style would build the desktop's first.
    static QPointer<QStyle> style;
    if (style.isNull() || QApplication::style() != style) {
        style = new WindowStyle;
        QApplication::setStyle(style);
    }
}

}  // namespace huewright
