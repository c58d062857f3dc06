/*
 * Checks the conversion of a number to hexadecimal text, and the separate padding that brings a
 * short text closer to two digits.
 */
#include "core/hex_text.h"

#include <gtest/gtest.h>

namespace huewright {
namespace {

TEST(FormatHex, GivesUpperCaseDigitsWithoutLeadingZeros) {
    const struct {
        std::uint32_t value;
        const char* hex;
    } cases[] = {{0, "0"},
                 {9, "9"},
                 {15, "F"},
                 {16, "10"},
                 {64, "40"},
                 {255, "FF"},
                 {16711680, "FF0000"},
                 {16777215, "FFFFFF"},
                 {4294967295U, "FFFFFFFF"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FormatHex(c.value), c.hex) << c.value;
    }
}

TEST(PadHexPart, PadsOnceAndOnlyShortTexts) {
    // At most one zero is put in front, so an empty text ends with one digit, not two.
    EXPECT_EQ(PadHexPart(""), "0");
    EXPECT_EQ(PadHexPart("0"), "00");
    EXPECT_EQ(PadHexPart("F"), "0F");
    EXPECT_EQ(PadHexPart("10"), "10");
    EXPECT_EQ(PadHexPart("ABC"), "ABC");
}

}  // namespace
}  // namespace huewright
