/*
 * Builds a font with every property marked as set, so widgets inherit none from their parent.
 */
#include "fixed_font.h"

namespace huewright {

QFont FixedFont(const QString& family, double points, QFont::Weight weight) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setWeight(weight);
    font.setStyle(QFont::StyleNormal);
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

}  // namespace huewright
