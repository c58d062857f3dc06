/*
 * Builds a palette from a constant table, one row per colour role, each giving a colour for
 * enabled windows and one for disabled controls. The table is walked in order and every row is
 * written into all three colour groups, so no listed role is left for the application's palette to
 * fill in.
 */
#include "window_palette.h"

#include <QColor>

#include <array>

namespace huewright {

namespace {

// The array's size is written by hand: with fewer rows than that, the rest would be zeroed, and a
// zero row means WindowText in transparent black, overwriting the first row.
struct RoleColours {
    QPalette::ColorRole role;
    QRgb normal;  // active and inactive windows
    QRgb disabled;
};

// Fusion's light scheme, written out: Qt's own palettes follow the desktop.
// clang-format off
constexpr std::array<RoleColours, 20> kRoles{{
    // role                       normal      disabled
    {QPalette::WindowText,        0xFF000000, 0xFFBEBEBE},
    {QPalette::Button,            0xFFEFEFEF, 0xFFEFEFEF},
    {QPalette::Light,             0xFFFFFFFF, 0xFFFFFFFF},
    {QPalette::Midlight,          0xFFCACACA, 0xFFCACACA},
    {QPalette::Dark,              0xFF9F9F9F, 0xFFBEBEBE},
    {QPalette::Mid,               0xFFB8B8B8, 0xFFB8B8B8},
    {QPalette::Text,              0xFF000000, 0xFFBEBEBE},
    {QPalette::BrightText,        0xFFFFFFFF, 0xFFFFFFFF},
    {QPalette::ButtonText,        0xFF000000, 0xFFBEBEBE},
    {QPalette::Base,              0xFFFFFFFF, 0xFFEFEFEF},
    {QPalette::Window,            0xFFEFEFEF, 0xFFEFEFEF},
    {QPalette::Shadow,            0xFF767676, 0xFFB1B1B1},
    {QPalette::Highlight,         0xFF308CC6, 0xFF919191},
    {QPalette::HighlightedText,   0xFFFFFFFF, 0xFFFFFFFF},
    {QPalette::Link,              0xFF0000FF, 0xFF0000FF},
    {QPalette::LinkVisited,       0xFFFF00FF, 0xFFFF00FF},
    {QPalette::AlternateBase,     0xFFF7F7F7, 0xFFF7F7F7},
    {QPalette::ToolTipBase,       0xFFFFFFDC, 0xFFFFFFDC},
    {QPalette::ToolTipText,       0xFF000000, 0xFF000000},
    {QPalette::PlaceholderText,   0x80000000, 0x80000000},
}};
// clang-format on

}  // namespace

QPalette WindowPalette() {
    QPalette palette;
    for (const RoleColours& row : kRoles) {
        // fromRgba keeps the alpha byte, which QColor's constructor from a QRgb ignores:
        // 0x80000000 for PlaceholderText stays half-transparent black instead of turning solid.
        const QColor normal = QColor::fromRgba(row.normal);
        palette.setColor(QPalette::Active, row.role, normal);
        palette.setColor(QPalette::Inactive, row.role, normal);
        palette.setColor(QPalette::Disabled, row.role, QColor::fromRgba(row.disabled));
    }
    return palette;
}

}  // namespace huewright
