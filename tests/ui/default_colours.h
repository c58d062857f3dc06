#pragma once

// The default colours in the forms the windows show them, each derived from
// the core's DefaultColour, so that a test names what it expects once and a
// change of a default reaches every test through the core alone.

#include <QColor>
#include <QString>

#include <array>
#include <initializer_list>
#include <utility>

#include "core/body_attribute.h"

namespace huewright::test {

inline QColor DefaultQColor(BodyAttribute attribute) {
    const Rgb rgb = DefaultColour(attribute);
    return {rgb.red, rgb.green, rgb.blue};
}

// A box's text: "255".
inline QString DefaultText(BodyAttribute attribute, ColourComponent component) {
    return QString::number(DefaultColour(attribute)[component]);
}

// A code label's text: "FFFFFF".
inline QString CodeOf(const QColor& colour) { return colour.name().mid(1).toUpper(); }

inline QString DefaultCode(BodyAttribute attribute) { return CodeOf(DefaultQColor(attribute)); }

// The default code with one component put to VALUE: VLINK's with green 16
// is "401040".
inline QString DefaultCodeWith(BodyAttribute attribute, ColourComponent component, int value) {
    QColor colour = DefaultQColor(attribute);
    switch (component) {
    case ColourComponent::Red:
        colour.setRed(value);
        break;
    case ColourComponent::Green:
        colour.setGreen(value);
        break;
    case ColourComponent::Blue:
        colour.setBlue(value);
        break;
    }
    return CodeOf(colour);
}

// The tag Copy Code puts on the clipboard: the defaults' codes, but for the
// attributes given.
inline QString TagWith(std::initializer_list<std::pair<BodyAttribute, QString>> changed = {}) {
    std::array<QString, 5> codes;
    for (BodyAttribute attribute : kBodyAttributes) {
        codes[Index(attribute)] = DefaultCode(attribute);
    }
    for (const auto& [attribute, code] : changed) {
        codes[Index(attribute)] = code;
    }
    return QStringLiteral(
               "<BODY BGCOLOR=\"#%1\" TEXT=\"#%2\" LINK=\"#%3\" ALINK=\"#%4\" "
               "VLINK=\"#%5\">")
        .arg(codes[0], codes[1], codes[2], codes[3], codes[4]);
}

}  // namespace huewright::test
