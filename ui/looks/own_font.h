#pragma once

#include <QFont>
#include <QString>

namespace huewright {

// A font that takes nothing from the desktop's: every property is set, the
// ones not named here to Qt's defaults, so a window given it lays out every
// control within in exactly this face and size, whatever font the desktop
// names for the application or for a kind of widget.
QFont OwnFont(const QString& family, double points, QFont::Weight weight = QFont::Normal);

}  // namespace huewright
