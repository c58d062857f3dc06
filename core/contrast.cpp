#include "contrast.h"

#include <algorithm>
#include <cmath>

#include "body_attribute.h"

namespace huewright {
namespace {

double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::string FormatRatio(int hundredths) {
    const std::string cents = std::to_string(hundredths % 100);
    return std::to_string(hundredths / 100) + "." + (cents.size() < 2 ? "0" : "") + cents + ":1";
}

}  // namespace

double RelativeLuminance(std::int32_t packedColour) {
    const Rgb colour = UnpackColour(packedColour);
    return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) +
           0.0722 * Linear(colour.blue);
}

int ContrastHundredths(std::int32_t first, std::int32_t second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    const double ratio = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    // The small allowance keeps exact ratios such as 21:1 from losing a
    // hundredth to rounding in the last binary digit.
    return static_cast<int>(std::floor(ratio * 100.0 + 1e-9));
}

std::string DescribeTextContrast(std::int32_t text, std::int32_t background) {
    const int hundredths = ContrastHundredths(text, background);
    const char* verdict = hundredths >= 700   ? "passes AA and AAA"
                          : hundredths >= 450 ? "passes AA, fails AAA"
                                              : "fails AA";
    return "Contrast " + FormatRatio(hundredths) + ", " + verdict;
}

std::string DescribeLinkContrast(std::int32_t link, std::int32_t background,
                                 std::int32_t text) {
    const int withText = ContrastHundredths(link, text);
    return DescribeTextContrast(link, background) + "\nAgainst the text " +
           FormatRatio(withText) + (withText >= 300 ? ", told apart by colour"
                                                    : ", below the 3:1 advised for links");
}

}  // namespace huewright
