/*
 * Produces hexadecimal digits lowest first and reverses them, and pads short parts.
 */
#include "hex_text.h"

#include <utility>

namespace huewright {

std::string FormatHex(std::uint32_t value) {
    constexpr char digits[] = "0123456789ABCDEF";
    std::string reversed;
    // The test comes last so that 0 still yields one digit.
    do {
        reversed.push_back(digits[value & 0xFU]);
        value >>= 4;
    } while (value != 0);
    return {reversed.rbegin(), reversed.rend()};
}

std::string PadHexPart(std::string text) {
    if (text.size() < 2) {
        text.insert(text.begin(), '0');
    }
    return text;
}

}  // namespace huewright
