// Every pair of 8-bit colours whose contrast lies within 1e-6 of 3, 4.5 or 7,
// found by a search over all 2^24 colours, gets the figure and the verdict
// that an exact comparison gives.
//
// The reference here shares nothing with the core's arithmetic but the
// definition. L + 0.05 = (W + 8236500) / 164730000, with W made of the
// channels' linear values times 16473 (see core/contrast.cpp for why those
// numbers). Channels 0 to 10 and 255 have whole-number values, and a pair made
// only of those is judged with 64-bit integers, exactly. Any other channel's
// value is ((40c + 561) / 10761)^2.4, a fifth root, found here by Newton's
// method in quadruple precision (113-bit significand) to within a few parts in
// 10^33; a comparison is then certain unless its two sides lie within 1e-18 of
// each other, and the test fails if any pair comes that close. Pairs farther
// than 1e-12 from the limit are judged in double precision, which is certain
// there and spares the search most of the slow quadruple arithmetic.

#include "core/contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "core/body_attribute.h"

namespace huewright {
namespace {

using Quad = __float128;

constexpr int kColours = 1 << 24;
constexpr std::int64_t kOffset = 8236500;

// Colours are their packed values: red in the lowest byte.
constexpr int Channel(int colour, int shift) { return (colour >> shift) & 0xFF; }

constexpr bool IsWhole(int channel) { return channel <= 10 || channel == 255; }

constexpr std::int64_t WholeLinear(int channel) { return channel == 255 ? 16473 : 5 * channel; }

Quad QuadLinear(int channel) {
    if (IsWhole(channel)) {
        return static_cast<Quad>(WholeLinear(channel));
    }
    const Quad base = static_cast<Quad>(40 * channel + 561) / 10761;
    const Quad square = base * base;
    // The fifth root of base^2, from a double's guess; each step doubles the
    // correct digits.
    Quad root = std::pow(static_cast<double>(square), 0.2);
    for (int step = 0; step < 4; ++step) {
        const Quad fourth = root * root * root * root;
        root -= (fourth * root - square) / (5 * fourth);
    }
    return 16473 * square * root;
}

struct Reference {
    std::array<Quad, 256> quadLinear{};
    std::array<double, 256> luminance{};  // one channel's linear value, for the search

    Reference() {
        for (int channel = 0; channel < 256; ++channel) {
            quadLinear[static_cast<std::size_t>(channel)] = QuadLinear(channel);
            luminance[static_cast<std::size_t>(channel)] =
                static_cast<double>(quadLinear[static_cast<std::size_t>(channel)]) / 16473.0;
        }
    }

    double Luminance(int colour) const {
        return 0.2126 * luminance[static_cast<std::size_t>(Channel(colour, 0))] +
               0.7152 * luminance[static_cast<std::size_t>(Channel(colour, 8))] +
               0.0722 * luminance[static_cast<std::size_t>(Channel(colour, 16))];
    }

    Quad QuadWeight(int colour) const {
        return 2126 * quadLinear[static_cast<std::size_t>(Channel(colour, 0))] +
               7152 * quadLinear[static_cast<std::size_t>(Channel(colour, 8))] +
               722 * quadLinear[static_cast<std::size_t>(Channel(colour, 16))];
    }
};

std::int64_t WholeWeight(int colour) {
    return 2126 * WholeLinear(Channel(colour, 0)) + 7152 * WholeLinear(Channel(colour, 8)) +
           722 * WholeLinear(Channel(colour, 16));
}

bool AllWhole(int colour) {
    return IsWhole(Channel(colour, 0)) && IsWhole(Channel(colour, 8)) &&
           IsWhole(Channel(colour, 16));
}

// The exact answer to "(lighter + 0.05) / (darker + 0.05) >= hundredths / 100".
// Sets tooClose where quadruple precision cannot answer with certainty.
// ratio is the pair's ratio from the double-precision luminances, within a few
// parts in 10^16 of the truth: farther than 1e-12 from the limit, its side of
// the limit is certain, and only the few pairs closer need more.
bool ExactlyReaches(const Reference& reference, int lighter, int darker, int hundredths,
                    double ratio, bool& tooClose) {
    const double limit = hundredths / 100.0;
    if (std::abs(ratio - limit) > 1e-12) {
        return ratio > limit;
    }
    if (AllWhole(lighter) && AllWhole(darker)) {
        return 100 * (WholeWeight(lighter) + kOffset) >=
               hundredths * (WholeWeight(darker) + kOffset);
    }
    const Quad difference = 100 * (reference.QuadWeight(lighter) + kOffset) -
                            hundredths * (reference.QuadWeight(darker) + kOffset);
    if (static_cast<double>(difference < 0 ? -difference : difference) < 1e-18) {
        tooClose = true;
    }
    return difference >= 0;
}

// Every colour, in order of luminance: counted into buckets, then each
// bucket's few colours sorted.
std::vector<std::uint32_t> ColoursByLuminance(const Reference& reference) {
    constexpr int kBuckets = 1 << 20;
    const auto bucket = [&reference](std::uint32_t colour) {
        const double scaled = std::floor(reference.Luminance(static_cast<int>(colour)) * kBuckets);
        return static_cast<std::size_t>(std::clamp(scaled, 0.0, kBuckets - 1.0));
    };
    std::vector<std::uint32_t> starts(kBuckets + 1, 0);
    for (std::uint32_t colour = 0; colour < kColours; ++colour) {
        ++starts[bucket(colour) + 1];
    }
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    std::vector<std::uint32_t> colours(kColours);
    std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
    for (std::uint32_t colour = 0; colour < kColours; ++colour) {
        colours[next[bucket(colour)]++] = colour;
    }
    for (std::size_t at = 0; at < kBuckets; ++at) {
        std::sort(colours.begin() + starts[at], colours.begin() + starts[at + 1],
                  [&reference](std::uint32_t a, std::uint32_t b) {
                      return reference.Luminance(static_cast<int>(a)) <
                             reference.Luminance(static_cast<int>(b));
                  });
    }
    return colours;
}

struct LimitCase {
    const char* name;
    int hundredths;
    const char* verdictAtOrAbove;
    const char* verdictBelow;
};

void PrintTo(const LimitCase& limit, std::ostream* out) { *out << limit.name; }

class ContrastNearLimit : public testing::TestWithParam<LimitCase> {
protected:
    static void SetUpTestSuite() {
        reference = new Reference;
        order = new std::vector<std::uint32_t>(ColoursByLuminance(*reference));
    }
    static void TearDownTestSuite() {
        delete order;
        delete reference;
        order = nullptr;
        reference = nullptr;
    }
    static inline Reference* reference = nullptr;
    static inline std::vector<std::uint32_t>* order = nullptr;
};

std::string Figure(int hundredths) {
    const int cents = hundredths % 100;
    return std::to_string(hundredths / 100) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

TEST_P(ContrastNearLimit, FigureAndVerdictFollowTheExactComparison) {
    const LimitCase& limit = GetParam();
    const double target = limit.hundredths / 100.0;
    constexpr double kWindow = 1e-6;
    // The search window is a little wider than the one asked for, so that the
    // double-precision luminances of the search lose no pair at its edges.
    constexpr double kSearchWindow = 1.01e-6;

    long pairs = 0;
    long reaching = 0;
    long described = 0;
    long closeUnjudgeable = 0;
    bool sawKnownPair = false;
    const int knownBackground = PackColour({0x06, 0x02, 0x01});
    const int knownText = PackColour({0x26, 0x71, 0xE5});

    // Both ends of the window of lighter colours only move on as the darker
    // colour's luminance grows.
    const std::vector<std::uint32_t>& colours = *order;
    const auto luminanceAt = [&colours](std::size_t at) {
        return reference->Luminance(static_cast<int>(colours[at]));
    };
    std::size_t low = 0;
    std::size_t high = 0;
    for (std::size_t darkerAt = 0; darkerAt < colours.size(); ++darkerAt) {
        const int darker = static_cast<int>(colours[darkerAt]);
        const double darkerOffset = luminanceAt(darkerAt) + 0.05;
        const double wanted = target * darkerOffset - 0.05;
        if (wanted - kSearchWindow * darkerOffset > 1.0) {
            break;
        }
        while (low < colours.size() && luminanceAt(low) < wanted - kSearchWindow * darkerOffset) {
            ++low;
        }
        high = std::max(high, low);
        while (high < colours.size() &&
               luminanceAt(high) <= wanted + kSearchWindow * darkerOffset) {
            ++high;
        }
        for (std::size_t at = low; at < high; ++at) {
            const int lighter = static_cast<int>(colours[at]);
            const double ratio = (reference->Luminance(lighter) + 0.05) / darkerOffset;
            if (std::abs(ratio - target) > kWindow) {
                continue;
            }
            ++pairs;
            bool tooClose = false;
            const bool reaches =
                ExactlyReaches(*reference, lighter, darker, limit.hundredths, ratio, tooClose);
            if (tooClose) {
                ++closeUnjudgeable;
                ADD_FAILURE() << "colours " << lighter << " and " << darker
                              << " lie too close to the limit to be judged here";
                continue;
            }
            reaching += reaches ? 1 : 0;
            const int expected = reaches ? limit.hundredths : limit.hundredths - 1;
            // Both orders of the arguments, alternately.
            const int shown = (pairs % 2 == 0) ? ContrastHundredths(lighter, darker)
                                               : ContrastHundredths(darker, lighter);
            if (shown != expected) {
                ADD_FAILURE() << "colours " << lighter << " and " << darker << " (ratio about "
                              << ratio << ") show " << shown << " hundredths, not " << expected;
            }
            if (lighter == knownText && darker == knownBackground) {
                sawKnownPair = true;
            }
            // The whole description for the pairs closest to the limit, where
            // a rounded-up figure or verdict would show.
            if (std::abs(ratio - target) < 1e-9) {
                ++described;
                const std::string text = DescribeTextContrast(lighter, darker);
                const std::string wantedText =
                    "Contrast " + Figure(expected) + ":1, " +
                    (reaches ? limit.verdictAtOrAbove : limit.verdictBelow);
                if (limit.hundredths == 300) {
                    // 3:1 is the links' limit against the text, not a text verdict.
                    const std::string link = DescribeLinkContrast(lighter, 0, darker);
                    const std::string against =
                        "\nAgainst the text " + Figure(expected) + ":1, " +
                        (reaches ? limit.verdictAtOrAbove : limit.verdictBelow);
                    if (!link.ends_with(against)) {
                        ADD_FAILURE() << "colours " << lighter << " and " << darker << ": " << link;
                    }
                } else if (text != wantedText) {
                    ADD_FAILURE() << "colours " << lighter << " and " << darker << ": \"" << text
                                  << "\", not \"" << wantedText << "\"";
                }
            }
        }
    }
    std::printf("%s: %ld pairs within %g, %ld reaching it, %ld described in full\n", limit.name,
                pairs, kWindow, reaching, described);
    // The search itself is checked: pairs on both sides, and the pair known to
    // lie 8e-12 below 4.5.
    EXPECT_GT(reaching, 0);
    EXPECT_GT(pairs - reaching, 0);
    EXPECT_GT(described, 0);
    EXPECT_EQ(closeUnjudgeable, 0);
    if (limit.hundredths == 450) {
        EXPECT_TRUE(sawKnownPair) << "the search missed #2671E5 on #060201";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ContrastNearLimit,
    testing::Values(LimitCase{"LinksAgainstText", 300, "told apart by colour",
                              "below the 3:1 advised for links"},
                    LimitCase{"AA", 450, "passes AA, fails AAA", "fails AA"},
                    LimitCase{"AAA", 700, "passes AA and AAA", "passes AA, fails AAA"}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace huewright
