#pragma once

// The defaults as the core's tests expect them, derived from DefaultColour
// with a formatting of their own, so that a test that is not about a default
// follows a change of one, and one that is writes it out itself.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "core/body_attribute.h"

namespace huewright::testing {

inline std::string CodeOf(Rgb colour) {
    std::array<char, 7> code{};
    std::snprintf(code.data(), code.size(), "%02X%02X%02X", colour.red, colour.green, colour.blue);
    return code.data();
}

// The default colour of ATTRIBUTE with COMPONENT put to VALUE: TEXT's with
// green 7 is the default TEXT with its green at 07.
inline Rgb DefaultWith(BodyAttribute attribute, ColourComponent component, std::uint8_t value) {
    Rgb colour = DefaultColour(attribute);
    switch (component) {
    case ColourComponent::Red:
        colour.red = value;
        break;
    case ColourComponent::Green:
        colour.green = value;
        break;
    case ColourComponent::Blue:
        colour.blue = value;
        break;
    }
    return colour;
}

inline std::string DefaultCodeWith(BodyAttribute attribute, ColourComponent component,
                                   std::uint8_t value) {
    return CodeOf(DefaultWith(attribute, component, value));
}

inline std::int32_t DefaultPackedWith(BodyAttribute attribute, ColourComponent component,
                                      std::uint8_t value) {
    const Rgb colour = DefaultWith(attribute, component, value);
    return colour.red + 256 * colour.green + 65536 * colour.blue;
}

// The five codes, BGCOLOR's first, with ATTRIBUTE's put to CODE.
inline std::array<std::string, 5> DefaultCodesWith(BodyAttribute attribute, std::string code) {
    std::array<std::string, 5> codes;
    for (const BodyAttribute each : kBodyAttributes) {
        codes[Index(each)] = CodeOf(DefaultColour(each));
    }
    codes[Index(attribute)] = std::move(code);
    return codes;
}

// The tag the defaults give, written out here as the tag's form only; the
// defaults' values are colour_set_test.cpp's to state.
inline std::string DefaultTag() {
    const std::array<std::string, 5> codes =
        DefaultCodesWith(BodyAttribute::BGCOLOR, CodeOf(DefaultColour(BodyAttribute::BGCOLOR)));
    return "<BODY BGCOLOR=\"#" + codes[0] + "\" TEXT=\"#" + codes[1] + "\" LINK=\"#" + codes[2] +
           "\" ALINK=\"#" + codes[3] + "\" VLINK=\"#" + codes[4] + "\">";
}

}  // namespace huewright::testing
