#pragma once

#include <cstdint>
#include <string>

namespace huewright {

// WCAG 2 relative luminance of a packed colour (red in the lowest byte),
// from 0 for black to 1 for white.
double RelativeLuminance(std::int32_t packedColour);

// WCAG 2 contrast ratio of two colours, from 1 to 21, in hundredths and cut,
// never rounded up, so that a ratio shown as 4.50 really reaches 4.5.
int ContrastHundredths(std::int32_t first, std::int32_t second);

// "Contrast 21.00:1, passes AA and AAA" for text of one colour on another,
// judged by the thresholds for normal-sized text (4.5 for AA, 7 for AAA).
std::string DescribeTextContrast(std::int32_t text, std::int32_t background);

// The text contrast of a link sample, and on a second line its contrast with
// the surrounding text, which should reach 3:1 when links are told apart by
// colour alone.
std::string DescribeLinkContrast(std::int32_t link, std::int32_t background, std::int32_t text);

}  // namespace huewright
