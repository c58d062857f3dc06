#pragma once

#include <cstdint>
#include <string_view>

namespace huewright {

// How a text typed into a component box is taken.
struct ComponentReading {
    enum class Kind {
        AsTyped,   // plain digits from 0 to 255: the box keeps the text as typed
        Replaced,  // any other number: the box is shown the plain digits of `value`
        Rejected,  // not a number at all: the component keeps what it had
    };
    Kind kind;
    std::uint8_t value;  // 0 when rejected
};

// Reads a box's text. Plain digits above 255 become 255. Any other decimal
// number (surrounding spaces or tabs, one sign, a fraction, an exponent) is
// rounded half away from zero and clamped to 0..255. Anything else, the empty
// text included, is rejected. Linear in the text's length, exact for texts of
// any length, and independent of the locale.
ComponentReading ReadComponentText(std::string_view text);

// The whole number a stored component text stands for; 0 for a rejected text.
std::uint8_t ComponentValue(std::string_view text);

}  // namespace huewright
