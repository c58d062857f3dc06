#include "contrast.h"

#include <array>
#include <cmath>
#include <utility>

#include "body_attribute.h"

namespace huewright {
namespace {

// Every figure and verdict comes from one comparison, made exactly enough that
// no pair of 8-bit colours is misjudged.
//
// A channel's linear value is kept multiplied by 16473 = 5 x 255 x 12.92: the
// straight segment of the sRGB curve (channels 0 to 10) then gives the whole
// numbers 5c, and white gives 16473. A colour's weight W is 2126, 7152 and
// 722 times its three scaled channels, so that L = W / 164730000, and
// L + 0.05 = (W + kOffset) / 164730000. "The ratio reaches h hundredths" is
// then 100 (W1 + kOffset) >= h (W2 + kOffset), with nothing divided.
//
// The sums and products are made in long double (64-bit significand). Where
// every channel of both colours lies on the straight segment or is 255, all
// of it is whole numbers below 2^40, so the comparison is exact and exact
// ratios such as 21:1 or 1:1 are met exactly. Any other channel is a fifth
// root that powl gives within an ulp; each side of the comparison is then
// within a few parts in 10^19 of its true value. The core tests search every
// pair within 1e-6 of 3, 4.5 and 7, judge each in quadruple precision and
// with whole numbers, and find no pair closer to a limit than that error
// other than the exact ties.
constexpr long double kOffset = 8236500.0L;  // 0.05 x 164730000
constexpr long double kLuminanceScale = 164730000.0L;

long double ScaledLinear(int channel) {
    if (channel <= 10) {
        return 5.0L * channel;
    }
    if (channel == 255) {
        return 16473.0L;
    }
    // (c / 255 + 0.055) / 1.055, with one rounding.
    return 16473.0L * std::pow((40.0L * channel + 561.0L) / 10761.0L, 2.4L);
}

const std::array<long double, 256>& ScaledLinearTable() {
    static const std::array<long double, 256> table = [] {
        std::array<long double, 256> values{};
        for (int channel = 0; channel < 256; ++channel) {
            values[static_cast<std::size_t>(channel)] = ScaledLinear(channel);
        }
        return values;
    }();
    return table;
}

long double Weight(std::int32_t packedColour) {
    const Rgb colour = UnpackColour(packedColour);
    const auto& linear = ScaledLinearTable();
    return 2126.0L * linear[colour.red] + 7152.0L * linear[colour.green] +
           722.0L * linear[colour.blue];
}

// Whether (lighter + 0.05) / (darker + 0.05) >= hundredths / 100, on the
// offset weights of the two colours.
bool Reaches(long double lighter, long double darker, int hundredths) {
    return 100.0L * lighter >= static_cast<long double>(hundredths) * darker;
}

std::string FormatRatio(int hundredths) {
    const std::string cents = std::to_string(hundredths % 100);
    return std::to_string(hundredths / 100) + "." + (cents.size() < 2 ? "0" : "") + cents + ":1";
}

}  // namespace

double RelativeLuminance(std::int32_t packedColour) {
    return static_cast<double>(Weight(packedColour) / kLuminanceScale);
}

int ContrastHundredths(std::int32_t first, std::int32_t second) {
    long double lighter = Weight(first) + kOffset;
    long double darker = Weight(second) + kOffset;
    if (lighter < darker) {
        std::swap(lighter, darker);
    }
    // The quotient is only a first guess; the comparison has the last word,
    // so that the figure shown is the largest one the ratio reaches.
    int hundredths = static_cast<int>(std::floor(100.0L * lighter / darker));
    while (hundredths > 100 && !Reaches(lighter, darker, hundredths)) {
        --hundredths;
    }
    while (hundredths < 2100 && Reaches(lighter, darker, hundredths + 1)) {
        ++hundredths;
    }
    return hundredths;
}

std::string DescribeTextContrast(std::int32_t text, std::int32_t background) {
    const int hundredths = ContrastHundredths(text, background);
    const char* verdict = hundredths >= 700   ? "passes AA and AAA"
                          : hundredths >= 450 ? "passes AA, fails AAA"
                                              : "fails AA";
    return "Contrast " + FormatRatio(hundredths) + ", " + verdict;
}

std::string DescribeLinkContrast(std::int32_t link, std::int32_t background, std::int32_t text) {
    const int withText = ContrastHundredths(link, text);
    return DescribeTextContrast(link, background) + "\nAgainst the text " + FormatRatio(withText) +
           (withText >= 300 ? ", told apart by colour" : ", below the 3:1 advised for links");
}

}  // namespace huewright
