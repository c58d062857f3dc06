/*
 * Checks the contrast ratio of two packed colours, held as whole hundredths, then the luminance
 * beneath it and the sentences built on it. Colours with a channel to set go in through Packed, so
 * the order of the channels is settled in one place. The ratio is cut, not rounded, and some
 * figures show it: red on white is about 3.998:1 and must give 399.
 */
#include "core/contrast.h"

#include <gtest/gtest.h>

#include "core/body_attribute.h"

namespace huewright {
namespace {

// The casts are needed because a braced list refuses to narrow an int. A value over 255 would
// wrap, so keep the arguments within 0 to 255.
constexpr std::int32_t Packed(int red, int green, int blue) {
    return PackColour({static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                       static_cast<std::uint8_t>(blue)});
}

constexpr std::int32_t kWhite = Packed(255, 255, 255);
constexpr std::int32_t kBlack = 0;

TEST(Contrast, MatchesPublishedPairsInEitherOrder) {
    const struct {
        std::int32_t first;
        std::int32_t second;
        int hundredths;
    } pairs[] = {
        {kBlack, kWhite, 2100},                   // the extreme pair
        {Packed(0x76, 0x76, 0x76), kWhite, 454},  // the lightest grey to pass AA on white
        {Packed(0x77, 0x77, 0x77), kWhite, 447},  // one step lighter fails
        {Packed(0, 0, 255), kWhite, 859},         // blue links on white
        {Packed(255, 0, 0), kWhite, 399},         // red on white
        {kWhite, kWhite, 100},
    };
    for (const auto& pair : pairs) {
        EXPECT_EQ(ContrastHundredths(pair.first, pair.second), pair.hundredths);
        EXPECT_EQ(ContrastHundredths(pair.second, pair.first), pair.hundredths);
    }
}

TEST(Contrast, LuminanceUsesTheColourChannelsInPackedOrder) {
    // A full channel counts as 1, so the luminance is that channel's weight alone. With red and
    // blue swapped this would give 0.0722.
    EXPECT_DOUBLE_EQ(RelativeLuminance(Packed(255, 0, 0)), 0.2126);
    EXPECT_DOUBLE_EQ(RelativeLuminance(Packed(0, 255, 0)), 0.7152);
    EXPECT_DOUBLE_EQ(RelativeLuminance(Packed(0, 0, 255)), 0.0722);
}

TEST(Contrast, DescriptionsCutTheRatioAndJudgeIt) {
    EXPECT_EQ(DescribeTextContrast(kBlack, kWhite), "Contrast 21.00:1, passes AA and AAA");
    EXPECT_EQ(DescribeTextContrast(Packed(0x76, 0x76, 0x76), kWhite),
              "Contrast 4.54:1, passes AA, fails AAA");
    EXPECT_EQ(DescribeTextContrast(Packed(0x77, 0x77, 0x77), kWhite), "Contrast 4.47:1, fails AA");
    EXPECT_EQ(DescribeTextContrast(kWhite, kWhite), "Contrast 1.00:1, fails AA");
}

TEST(Contrast, LinkDescriptionAddsTheContrastWithTheText) {
    // Blue against black is (0.0722 + 0.05) / 0.05, cut to 2.44 and so short of 3.
    EXPECT_EQ(DescribeLinkContrast(Packed(0, 0, 255), kWhite, kBlack),
              "Contrast 8.59:1, passes AA and AAA\nAgainst the text 2.44:1, below the 3:1 "
              "advised for links");
    EXPECT_EQ(DescribeLinkContrast(Packed(255, 0, 0), kWhite, kBlack),
              "Contrast 3.99:1, fails AA\nAgainst the text 5.25:1, told apart by colour");
}

}  // namespace
}  // namespace huewright
