/*
 * Builds fonts that inherit nothing.
 */
#include "own_font.h"

namespace huewright {

QFont OwnFont(const QString& family, double points, QFont::Weight weight) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setWeight(weight);
    font.setStyle(QFont::StyleNormal);
    // Properties left at their defaults count as set too, so font resolution replaces none.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

}  // namespace huewright
