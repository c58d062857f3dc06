#pragma once

#include <cstdint>
#include <string>

namespace huewright {

// Upper-case hexadecimal digits of the number, no prefix and no leading
// zeros: 0 gives "0", 16777215 gives "FFFFFF".
std::string FormatHex(std::uint32_t value);

// Puts one "0" in front of a text shorter than two characters. It pads once:
// an empty text gives "0", and a longer text is returned unchanged.
std::string PadHexPart(std::string text);

}  // namespace huewright
